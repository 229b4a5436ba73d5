/*
 * Puts a miniature island in front of a fixed camera and lays a menu canvas over it. Build sets
 * the fog and light, then the camera, the island, the menu, the music and the mask. The island is
 * modelled in city-sized units under one root that scales, places and turns all of it. The start
 * button holds no link to the SceneMove that SceneMask::Add creates after the menu; it looks it up
 * when pressed.
 */
#include "content/TitleScene.h"

#include "content/MainScene.h"
#include "content/SceneMask.h"
#include "content/Translated.h"
#include "content/ads/HouseAds.h"
#include "content/city/BuildingMeshes.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityPalette.h"
#include "content/city/Turntable.h"
#include "content/sound/SceneSounds.h"
#include "game/city/sinrot.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace P = CityPalette;

namespace {
constexpr Color kHaze = Color::Hex(0xBFD9E8);

void Draw(SceneObject& obj, std::shared_ptr<Mesh> mesh) {
    obj.AddComponent<MeshRenderer>(std::move(mesh), CityMeshes::Get().material);
}

// A little island a few units ahead: beach, lawn, a ring of towers, trees, a lamp and a flag.
void Island(Scene& scene) {
    SceneObject& root = scene.CreateObject("Island");
    // The root stands 3.6 units ahead and shrinks everything below it to 4 percent. The water's
    // radius of 60 becomes 2.4, so the model reaches from about z = 1.2 to 6.0, well inside the
    // camera's far plane of 20.
    root.transform().SetPosition(Vec3(0, -0.75f, 3.6f));
    root.transform().SetLocalScale(Vec3(0.04f, 0.04f, 0.04f));
    root.AddComponent<Turntable>();
    MeshBuilder ground;
    ground.Cylinder(34.0f, 4.0f, 18, P::Sand, MeshBuilder::At(Vec3(0, -2.0f, 0)));
    // A 0.4 thick disc centred at 0.2 has its top at 0.4, the height added to the towers, trees,
    // lamp and flag below so that they stand on the lawn.
    ground.Cylinder(28.0f, 0.4f, 18, P::Grass, MeshBuilder::At(Vec3(0, 0.2f, 0)));
    ground.Box(Vec3(56, 0.5f, 5), P::Asphalt, MeshBuilder::At(Vec3(0, 0.3f, 0)));
    // Raised 0.01 above the first road, so the two tops do not lie in the same plane and flicker
    // where they cross.
    ground.Box(Vec3(5, 0.5f, 56), P::Asphalt, MeshBuilder::At(Vec3(0, 0.31f, 0)));
    ground.Cylinder(60.0f, 0.2f, 24, P::Water, MeshBuilder::At(Vec3(0, -1.2f, 0)));
    Draw(root, ground.Build());
    const struct {
        float x, z, w, d, h;
        int wall;
        bool shop;
    } towers[] = {{-12, -12, 10, 9, 38, 2, false}, {11, -13, 9, 9, 24, 0, true},
                  {-13, 11, 8, 10, 18, 4, true},   {12, 12, 10, 10, 30, 3, false},
                  {-20, 0, 6, 7, 12, 1, true},     {20, -2, 6, 8, 14, 5, true}};
    for (const auto& t : towers) {
        // Each row gives a centre and a size, turned here into the footprint's low and high
        // corners: the first, at -12, -12 and 10 by 9, covers x from -17 to -7 and z from -16.5 to
        // -7.5. The wall number indexes P::Walls directly, so it must stay within that table.
        PlanBuilding b{t.x - t.w / 2, t.z - t.d / 2,
                       t.x + t.w / 2, t.z + t.d / 2,
                       t.h,           P::Walls[static_cast<size_t>(t.wall)],
                       t.shop,        static_cast<uint32_t>(t.h * 31)};
        SceneObject& obj = root.CreateChild("Tower");
        obj.transform().SetLocalPosition(b.Center() + Vec3(0, 0.4f, 0));
        Draw(obj, BuildingMeshes::Make(b, BuildingMeshes::Look::Near, 0.0f));
    }
    const CityMeshes& m = CityMeshes::Get();
    const Vec3 trees[] = {{0, 0, -20}, {-6, 0, 20}, {6, 0, 21}, {22, 0, 8}, {-22, 0, -9}, {3, 0, -24}};
    for (size_t i = 0; i < std::size(trees); ++i) {
        SceneObject& tree = root.CreateChild("Tree");
        tree.transform().SetLocalPosition(trees[i] + Vec3(0, 0.4f, 0));
        // The two tree models alternate, three of each.
        Draw(tree, m.tree[i % 2].detailed);
    }
    SceneObject& lamp = root.CreateChild("Lamp");
    lamp.transform().SetLocalPosition(Vec3(4, 0.4f, 4));
    Draw(lamp, m.lamp.detailed);
    SceneObject& flag = root.CreateChild("Flag");
    flag.transform().SetLocalPosition(Vec3(-4, 0.4f, -4));
    Draw(flag, m.flagPole);
    SceneObject& cloth = flag.CreateChild("Cloth");
    // The cloth is a child of the pole, so this height is measured from the pole's foot.
    cloth.transform().SetLocalPosition(Vec3(0, CityMeshes::kFlagHeight, 0));
    Draw(cloth, m.flagCloth);
    cloth.AddComponent<sinrot>().angle = 12.0f;
}

// Pins an element to one point of its parent. With both anchors equal, the size delta is the
// element's full size and `at` is its offset from that point. It adds the RectTransform itself, so
// it is meant for an object without one.
RectTransform& Place(SceneObject& obj, const Vec2& anchor, const Vec2& size, const Vec2& at) {
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}

void Menu(Scene& scene) {
    SceneObject& canvasObj = scene.CreateObject("TitleCanvas");
    canvasObj.AddComponent<Canvas>().UseReferenceResolution(Vec2(1280, 720), 0.5f);
    SceneObject& title = canvasObj.CreateChild("Title");
    Place(title, Vec2(0.5f, 1.0f), Vec2(900, 180), Vec2(0, -150));
    Text& name = title.AddComponent<Text>();
    name.text = "DIZOR";
    name.fontSize = 132;
    name.alignment = TextAnchor::MiddleCenter;
    name.color = Color::white();
    name.outlineColor = Color::Hex(0xE74C3C);
    name.outlineWidth = 5.0f;
    name.raycastTarget = false;

    SceneObject& start = canvasObj.CreateChild("Start");
    Place(start, Vec2(0.5f, 0.0f), Vec2(320, 96), Vec2(0, 130));
    Image& face = start.AddComponent<Image>();
    face.SetShape(UiShape::RoundedBox);
    face.color = Color::Hex(0xFFD23F);
    Button& button = start.AddComponent<Button>();
    // Looked up at the press, since no SceneMove exists yet while the menu is being built; without
    // one the press does nothing.
    button.onClick.AddListener([&scene = button.scene()] {
        if (SceneMove* move = SceneMove::Ins(scene)) move->ToScene(MainScene::kName);
    });
    SceneObject& label = start.CreateChild("Label");
    SceneMask::Stretch(label);
    Text& text = label.AddComponent<Text>();
    text.text = "Start";
    Translated(label, "Start");
    text.fontSize = 44;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::Hex(0x2C3E50);
    // Lets touches pass through the label, which covers the whole button, to the face beneath it.
    text.raycastTarget = false;

    // Between the title and the start control.
    HouseAds::AddBanner(canvasObj, Vec2(0.5f, 0.0f), Vec2(0, 250));
}
}  // namespace

void TitleScene::Build(Scene& scene) {
    RenderSettings::fogColor = kHaze;
    RenderSettings::ambientLight = Color(0.6f, 0.62f, 0.66f);
    SceneObject& eye = scene.CreateObject("TitleCamera");
    eye.transform().SetPosition(Vec3(0, 0.8f, 0));
    // Aims at the island's distance but 0.7 lower than the eye, a downward tilt of about 11
    // degrees.
    eye.transform().LookAt(Vec3(0, 0.1f, 3.6f));
    Camera& camera = eye.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    // The same colour as the fog, so what fades with distance merges into the background without
    // an edge.
    camera.backgroundColor = kHaze;
    camera.farClipPlane = 20.0f;
    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler(45.0f, 30.0f, 0.0f));
    sun.AddComponent<Light>();
    Island(scene);
    Menu(scene);
    SceneSounds::AddTitleMusic(scene);
    SceneMask::Add(scene, Scenes::Title);
}
