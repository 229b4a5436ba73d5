/*
 * Builds a bare stage from colliders and manager components: light, street and tower first, then
 * the managers, and last the camera, the player who is handed that camera, and the HUD.
 */
#include "content/RooftopScene.h"

#include "content/hud/Hud.h"
#include "content/player/PlayerContent.h"
#include "game/core/Arms.h"
#include "game/core/Enemys.h"
#include "game/core/TemplateManager.h"
#include "game/core/Vehicles.h"
#include "game/core/World.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "scene/Engine.h"

namespace {
constexpr float kTowerHeight = 20.0f;
// With the tower centred on the origin, a width of 10 puts the front edge at z = 5. The z of 3 in
// kStart is written by hand and must follow a change here.
constexpr float kTowerWidth = 10.0f;
// Two units short of the roof's front edge, facing it.
const Vec3 kStart(0.0f, kTowerHeight, 3.0f);
}  // namespace

void RooftopScene::Build(Scene& scene) {
    scene.CreateObject("Sun").AddComponent<Light>();
    // One unit thick and centred at -0.5, so its top lies at y = 0, level with the tower's base.
    scene.CreateObject("Street").AddComponent<BoxCollider>(Vec3(400, 1, 400), Vec3(0, -0.5f, 0));
    SceneObject& tower = scene.CreateObject("Tower");
    tower.layer = Layers::NameToLayer("Wall");
    tower.AddComponent<BoxCollider>(Vec3(kTowerWidth, kTowerHeight, kTowerWidth), Vec3(0, kTowerHeight / 2, 0));
    scene.CreateObject("World").AddComponent<World>();
    scene.CreateObject("Arms").AddComponent<Arms>();
    scene.CreateObject("Enemys").AddComponent<Enemys>();
    scene.CreateObject("Vehicles").AddComponent<Vehicles>();
    scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
    SceneObject& camera = scene.CreateObject("MainCamera");
    camera.AddComponent<Camera>();
    PlayerContent::Create(scene, &camera).transform().SetPosition(kStart);
    BuildHud(scene);
}
