#include "content/MainScene.h"

#include "content/city/CityContent.h"
#include "content/city/Sea.h"
#include "game/city/You.h"
#include "game/core/Arms.h"
#include "game/core/Enemys.h"
#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/core/Vehicles.h"
#include "game/core/World.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"

namespace {
std::optional<Viewpoint>& Override() {
    static std::optional<Viewpoint> v;
    return v;
}

constexpr float kEyeHeight = 1.6f;

void Daylight(Scene& scene) {
    RenderSettings::fogColor = Color::Hex(0xCFE0EA);
    RenderSettings::skyHorizonColor = Color::Hex(0xCFE0EA);
    RenderSettings::skyZenithColor = Color::Hex(0x4F9BE0);
    RenderSettings::ambientLight = Color(0.55f, 0.58f, 0.63f);
    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler(50.0f, 35.0f, 0.0f));
    sun.AddComponent<Light>();
}

void WorldRoots(Scene& scene) {
    SceneObject& worldObj = scene.CreateObject("World");
    World& world = worldObj.AddComponent<World>();
    world.WaterPro = Ref<SceneObject>(Sea::AddDetailed(worldObj));
    world.WaterBasic = Ref<SceneObject>(Sea::AddSimple(worldObj));
    world.WaterBasic->SetActive(false);
    scene.CreateObject("Arms").AddComponent<Arms>();
    scene.CreateObject("Enemys").AddComponent<Enemys>();
    scene.CreateObject("Vehicles").AddComponent<Vehicles>();
    scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
    SceneObject& hud = scene.CreateObject("InfoCanvas");
    hud.AddComponent<InfoCanvas>();
}

// The camera stands at the origin at eye height until the player arrives; the city's point of view
// rides on it.
void PointOfView(Scene& scene) {
    SceneObject& eye = scene.CreateObject("MainCamera");
    Viewpoint v = Override().value_or(Viewpoint{Vec3(0, kEyeHeight, 0), 0.0f, 0.0f});
    eye.transform().SetPositionAndRotation(v.position, Quat::Euler(v.pitch, v.yaw, 0.0f));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 0.3f;
    // Far enough for the outermost stand-ins, whose silhouettes stand in the haze against the sky.
    camera.farClipPlane = 4000.0f;
    eye.AddComponent<You>();
}
}  // namespace

void MainScene::SetViewpoint(std::optional<Viewpoint> viewpoint) {
    Override() = viewpoint;
}
const std::optional<Viewpoint>& MainScene::viewpoint() {
    return Override();
}

void MainScene::Build(Scene& scene) {
    Daylight(scene);
    WorldRoots(scene);
    CityContent::Create(scene);
    PointOfView(scene);
}
