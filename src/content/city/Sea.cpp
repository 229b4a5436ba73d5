#include "content/city/Sea.h"

#include "content/city/BlockGround.h"
#include "content/city/SeaFollow.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/Water.h"

SceneObject& Sea::AddDetailed(SceneObject& parent) {
    SceneObject& sea = parent.CreateChild("WaterPro");
    sea.transform().SetPosition(Vec3(0, BlockGround::kSeaLevel, 0));
    // The wave grid in tiles of one shared mesh: the view culls the tiles it does not see, and only
    // the tiles near the eye reach into the near depth slice and are drawn twice.
    SceneObject& waves = sea.CreateChild("Waves");
    waves.AddComponent<SeaFollow>();
    const float tile = kWavesSize / static_cast<float>(kWaveTiles);
    std::shared_ptr<Material> waveMaterial;
    for (int i = 0; i < kWaveTiles; ++i)
        for (int k = 0; k < kWaveTiles; ++k) {
            SceneObject& t = waves.CreateChild("WaveTile");
            t.transform().SetLocalPosition(Vec3((static_cast<float>(i) + 0.5f) * tile - kWavesSize * 0.5f, 0.0f,
                                                (static_cast<float>(k) + 0.5f) * tile - kWavesSize * 0.5f));
            Water& w = t.AddComponent<Water>(Water::Quality::Detailed, Vec2(tile, tile));
            if (!waveMaterial) waveMaterial = w.sharedMaterial;
            w.sharedMaterial = waveMaterial;
        }
    // Beyond the wave grid a flat sea of the same colour, a little lower so the waves stay on top.
    SceneObject& far = sea.CreateChild("Far");
    far.transform().SetLocalPosition(Vec3(0, -0.45f, 0));
    MeshBuilder b;
    b.Plane(Vec2(kFarSize, kFarSize), Water::kDetailedColor);
    auto material = Material::Create(Color::white());
    material->castShadows = false;
    material->underlay = true;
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
