#include "content/city/Sea.h"

#include "content/city/BlockGround.h"
#include "content/city/SeaFollow.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/Water.h"

SceneObject& Sea::AddDetailed(SceneObject& parent) {
    SceneObject& sea = parent.CreateChild("WaterPro");
    sea.transform().SetPosition(Vec3(0, BlockGround::kSeaLevel, 0));
    SceneObject& waves = sea.CreateChild("Waves");
    waves.AddComponent<Water>(Water::Quality::Detailed, Vec2(400.0f, 400.0f));
    waves.AddComponent<SeaFollow>();
    // Beyond the wave grid a flat sea of the same colour, a little lower so the waves stay on top.
    SceneObject& far = sea.CreateChild("Far");
    far.transform().SetLocalPosition(Vec3(0, -0.45f, 0));
    MeshBuilder b;
    b.Plane(Vec2(kFarSize, kFarSize), Water::kDetailedColor);
    auto material = Material::Create(Color::white());
    material->castShadows = false;
    MeshRenderer& r = far.AddComponent<MeshRenderer>(b.Build(), material);
    r.castShadows = false;
    return sea;
}

SceneObject& Sea::AddSimple(SceneObject& parent) {
    SceneObject& sea = parent.CreateChild("WaterBasic");
    sea.transform().SetPosition(Vec3(0, BlockGround::kSeaLevel, 0));
    sea.AddComponent<Water>(Water::Quality::Simple, Vec2(kFarSize, kFarSize));
    return sea;
}
