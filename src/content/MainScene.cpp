#include "content/MainScene.h"

#include "content/SceneMask.h"
#include "content/Translated.h"
#include "content/ads/HouseAds.h"
#include "content/arms/ArmScatter.h"
#include "content/arms/ArmTemplate.h"
#include "content/city/CityContent.h"
#include "content/city/Sea.h"
#include "content/city/SurveyFog.h"
#include "content/enemies/EnemyTemplate.h"
#include "content/enemies/SceneryShark.h"
#include "content/hud/Hud.h"
#include "content/hud/SaveNoticeLabel.h"
#include "content/panels/DevPanel.h"
#include "content/panels/ResetCover.h"
#include "content/player/PlayerContent.h"
#include "content/settings/SettingsPanel.h"
#include "content/shop/ShopPanel.h"
#include "content/sound/SceneSounds.h"
#include "content/vehicles/FlightHaze.h"
#include "content/vehicles/VehicleParking.h"
#include "content/vehicles/VehicleTemplate.h"
#include "game/city/You.h"
#include "game/core/Arms.h"
#include "game/core/Enemys.h"
#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/core/Vehicles.h"
#include "game/core/World.h"
#include "game/dev/ScriptedStart.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/ShareAnimHolder.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemManager.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/EnemyAmount.h"
#include "game/settings/EnemyLodLevel.h"
#include "game/settings/ItemAmount.h"
#include "game/settings/RagSetting.h"
#include "game/ui/DeadPanelManager.h"
#include "game/ui/MaskPanel.h"
#include "navigation/NavMesh.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
std::optional<Viewpoint>& Override() {
    static std::optional<Viewpoint> v;
    return v;
}

std::optional<GraphicsLevel>& Graphics() {
    static std::optional<GraphicsLevel> level;
    return level;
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
    SceneSounds::AddWorldSounds(world);
    scene.CreateObject("Arms").AddComponent<Arms>();
    scene.CreateObject("Enemys").AddComponent<Enemys>();
    scene.CreateObject("Vehicles").AddComponent<Vehicles>();
    scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
}

// The enemy catalogue (its templates are the enemies' content), registry and spawner, the shared
// animations, and the settings they read. The spawner samples the mesh up to 70 units from Dizor,
// so the tiles out there are made before anything else of the mesh.
void EnemyRoots(Scene& scene) {
    SceneObject& enemies = scene.CreateObject("EnemyManager");
    enemies.AddComponent<EnemyDefine>();
    enemies.AddComponent<EnemyManager>();
    enemies.AddComponent<EnemySpawner>();
    // --place and --spawn of a scripted run.
    enemies.AddComponent<ScriptedStart>();
    scene.CreateObject("ShareAnimHolder").AddComponent<ShareAnimHolder>();
    SceneObject& settings = scene.CreateObject("EnemySettings");
    settings.AddComponent<EnemyLodLevel>();
    settings.AddComponent<EnemyAmount>();
    settings.AddComponent<RagSetting>();
    NavMesh& nav = scene.GetSystem<NavMesh>();
    NavMeshSettings navSettings = nav.settings();
    // Some forty tiles, past where the spawner places enemies, made while the scene loads.
    navSettings.readyRadius = 70.0f;
    nav.Configure(navSettings);
}

// The item catalogue (the arms' templates fill its slots), the registry that keeps the number of
// arms and vehicles within the item-amount setting, and that setting.
void ItemRoots(Scene& scene) {
    SceneObject& items = scene.CreateObject("Items");
    items.AddComponent<ItemDefine>().Initialize();
    items.AddComponent<ItemManager>().Initialize();
    items.AddComponent<ItemAmount>();
}

// The dimming panel and the death panel, which waits below the screen until Dizor dies. Its reset
// controls join it with the reset.
void Panels(Scene& scene) {
    SceneObject& canvasObj = scene.CreateObject("PanelCanvas");
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    canvas.UseReferenceResolution(Vec2(1280.0f, 720.0f), 0.5f);
    canvas.sortingOrder = 10;

    // The managers stand beside their panels: a panel is switched off while hidden, its manager never.
    SceneObject& dimRoot = canvasObj.CreateChild("MaskPanel");
    SceneMask::Stretch(dimRoot);
    SceneObject& dimObj = dimRoot.CreateChild("Panel");
    SceneMask::Stretch(dimObj);
    Image& dim = dimObj.AddComponent<Image>();
    MaskPanel& dimmer = dimRoot.AddComponent<MaskPanel>();
    dimmer.HideColor = Color(0.06f, 0.09f, 0.13f, 0.0f);
    dimmer.ShowColor = Color(0.06f, 0.09f, 0.13f, 0.55f);
    dim.color = dimmer.HideColor;
    dimmer.Panel = Ref<Image>(dim);

    SceneObject& deadRoot = canvasObj.CreateChild("DeadPanelManager");
    SceneMask::Stretch(deadRoot);
    SceneObject& deadObj = deadRoot.CreateChild("DeadPanel");
    RectTransform& rt = deadObj.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    rt.SetSizeDelta(Vec2(760, 420));
    deadObj.transform().SetLocalPosition(Vec3(0, -900, 0));
    Image& dead = deadObj.AddComponent<Image>();
    dead.SetShape(UiShape::RoundedBox);
    dead.color = Color(0.1f, 0.12f, 0.16f, 0.88f);
    SceneObject& caption = deadObj.CreateChild("Caption");
    RectTransform& crt = caption.AddComponent<RectTransform>();
    crt.SetAnchors(Vec2(0, 1), Vec2(1, 1));
    crt.SetPivot(Vec2(0.5f, 1));
    crt.SetSizeDelta(Vec2(0, 140));
    crt.SetAnchoredPosition(Vec2(0, -30));
    Text& text = caption.AddComponent<Text>();
    text.text = "You died";
    Translated(caption, "You died");
    text.fontSize = 64;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::Hex(0xFFD23F);
    text.raycastTarget = false;
    DeadPanelManager& manager = deadRoot.AddComponent<DeadPanelManager>();
    manager.Panel = Ref<Image>(dead);

    SettingsPanel::Build(canvasObj);
    ResetCover::AddDeadPanelControls(deadObj, ResetCover::Add(canvasObj));
    if (InfoCanvas* hud = scene.FindObjectOfType<InfoCanvas>()) DevPanel::Add(canvasObj, hud->sceneObject());
}

// The camera stands at the origin at eye height until the player arrives; the city's point of view
// rides on it.
SceneObject& PointOfView(Scene& scene) {
    SceneObject& eye = scene.CreateObject("MainCamera");
    Viewpoint v = Override().value_or(Viewpoint{Vec3(0, kEyeHeight, 0), 0.0f, 0.0f});
    eye.transform().SetPositionAndRotation(v.position, Quat::Euler(v.pitch, v.yaw, 0.0f));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 0.3f;
    // Far enough for the outermost stand-ins, whose silhouettes stand in the haze against the sky.
    camera.farClipPlane = 4000.0f;
    eye.AddComponent<You>();
    if (Override()) eye.AddComponent<SurveyFog>().height = v.position.y;
    return eye;
}
}  // namespace

void MainScene::SetViewpoint(std::optional<Viewpoint> viewpoint) {
    Override() = viewpoint;
}
const std::optional<Viewpoint>& MainScene::viewpoint() {
    return Override();
}
void MainScene::SetGraphics(std::optional<GraphicsLevel> level) {
    Graphics() = level;
}
const std::optional<GraphicsLevel>& MainScene::graphics() {
    return Graphics();
}

void MainScene::Build(Scene& scene) {
    // The player's progress is in force before any arm, panel or setting is made.
    SaveDataManager::SceneStarted();
    Daylight(scene);
    WorldRoots(scene);
    EnemyRoots(scene);
    ItemRoots(scene);
    EnemyTemplate::Install(scene);
    ArmTemplate::Install(scene);
    scene.CreateObject("ArmScatter").AddComponent<ArmScatter>();
    VehicleTemplate::Install(scene);
    scene.CreateObject("VehicleParking").AddComponent<VehicleParking>();
    // A harmless shark circles high over the crossing ahead, a first sight of what swims far out.
    SceneryShark::Add(scene, {Vec3(0, 11.0f, 30.0f), 12.0f, 4.0f});
    // Flown high, the haze thins so the city shows to its shores.
    scene.CreateObject("FlightHaze").AddComponent<FlightHaze>();
    CityContent::Create(scene);
    SceneObject& eye = PointOfView(scene);
    // A camera placed for a picture stays where it was put; otherwise it follows Dizor.
    PlayerContent::Create(scene, Override() ? nullptr : &eye);
    BuildHud(scene);
    HouseAds::Add(scene);
    Panels(scene);
    ShopPanel::Build(scene);
    SaveNoticeLabel::Add(scene);
    SceneMask::Add(scene, Scenes::Main);
    if (Graphics()) ApplyGraphicsLevel(scene, *Graphics());
}
