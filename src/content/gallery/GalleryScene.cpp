/*
 * Builds the whole gallery scene: render settings, sun and floor, a canvas, the camera with its
 * viewer, the pager, and one page for each distinct page name in the catalogue. Pages groups the
 * entries by name, and each group goes to BuildUiPage or BuildWorldPage, which place the entries,
 * label them and record the bounds on the GalleryPage. Title and footer are made after the pages,
 * and Show comes after both, because it writes their texts and leaves only one page active. The
 * start page lives in a file-level variable, so SetStartPage must be called before Build to have
 * an effect.
 */
#include "content/gallery/GalleryScene.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/gallery/GalleryCatalog.h"
#include "content/gallery/GalleryFraming.h"
#include "content/gallery/GalleryLabel.h"
#include "content/gallery/GalleryLayout.h"
#include "content/gallery/GalleryPager.h"
#include "content/gallery/GalleryViewer.h"
#include "content/hud/HudStyle.h"
#include "content/hud/UiPlace.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
// Counts from 1 and is stored as given; Build does the range check, once the number of pages is
// known.
int requestedPage = 1;

constexpr Color kFloor = Color::Hex(0xC9CDD2);
constexpr Color kStep = Color::Hex(0xB6BCC3);
constexpr Color kPad = Color::Hex(0xBCC2C8);
constexpr Color kHorizon = Color::Hex(0xE3E7EB);
constexpr Color kZenith = Color::Hex(0xA9BDD1);
constexpr Color kInk = Color::Hex(0x1F2A36);
constexpr Color kCell = Color::Hex(0x6F8294);

void SetLook() {
    // Reset comes first, as it would otherwise undo the values below. Shadow and fog distances are
    // not set here because the pager sets them for each page it shows.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogColor = kHorizon;
    RenderSettings::skyHorizonColor = kHorizon;
    RenderSettings::skyZenithColor = kZenith;
    RenderSettings::ambientLight = Color(0.6f, 0.62f, 0.66f);
    RenderSettings::shadows = ShadowQuality::All;
    RenderSettings::shadowResolution = ShadowResolution::High;
}

// One white material for floor, steps and pads, made on the first call and kept from then on.
// Their colours are given to the MeshBuilder, so changing this material would change all of them.
std::shared_ptr<Material> StageMaterial() {
    static const std::shared_ptr<Material> m = Material::Create(Color::white());
    return m;
}

void AddStage(Scene& scene) {
    SceneObject& sun = scene.CreateObject("Sun");
    // From behind the viewer's left shoulder, high, so the faces turned to the camera are lit.
    sun.transform().SetRotation(Quat::LookRotation(Vec3(0.45f, -0.8f, 0.55f).Normalized()));
    Light& light = sun.AddComponent<Light>();
    light.intensity = 0.66f;
    light.shadowStrength = 0.6f;

    SceneObject& floor = scene.CreateObject("Floor");
    floor.AddComponent<MeshRenderer>(MeshBuilder().Plane({4000, 4000}, kFloor).Build(), StageMaterial());
    // The box is 1 thick and centred half a unit down, which puts its top at y = 0, level with the
    // visible floor.
    floor.AddComponent<BoxCollider>(Vec3(4000, 1, 4000), Vec3(0, -0.5f, 0));
}

Text& AddText(SceneObject& parent, const char* name, int size, TextAnchor alignment, Vec2 box) {
    SceneObject& obj = parent.CreateChild(name);
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetSizeDelta(box);
    Text& text = obj.AddComponent<Text>();
    text.fontSize = size;
    text.alignment = alignment;
    text.color = kInk;
    text.outlineColor = Color(1, 1, 1, 0.55f);
    text.outlineWidth = 2.0f;
    text.raycastTarget = false;
    return text;
}

void AddPad(SceneObject& slot, Vec2 footprint) {
    SceneObject& pad = slot.CreateChild("Pad");
    pad.AddComponent<MeshRenderer>(
        MeshBuilder()
            .Box({footprint.x * 1.15f, 0.03f, footprint.y * 1.15f}, kPad, MeshBuilder::At({0, 0.015f, 0}))
            .Build(),
        StageMaterial());
}

// With the pivot at the top centre, the text hangs down from the point it is placed at.
// BuildUiPage relies on this when it puts a label under its cell.
Text& Label(SceneObject& overlay, const std::string& text, int size) {
    Text& label = AddText(overlay, "Label", size, TextAnchor::UpperCenter, Vec2(340, 90));
    label.rectTransform().SetPivot(Vec2(0.5f, 1.0f));
    label.text = text;
    return label;
}

// `page.title` and `page.overlay` must be set before the call: the root is named after the one,
// and the labels are created under the other.
void BuildWorldPage(Scene& scene, GalleryPage& page, const std::vector<const GalleryEntry*>& entries) {
    SceneObject& root = scene.CreateObject("Page " + page.title);
    page.world = Ref<SceneObject>(root);
    std::vector<GalleryLayout::Item> items;
    std::map<std::string, int> groups;
    for (const GalleryEntry* e : entries) {
        // "Lamp: near" and "Lamp: far" are one group.
        const size_t colon = e->label.find(':');
        // The text before the colon is the key. The first new key gets number 0, the next new one
        // 1, and a key seen before returns its old number. A label without a colon stays at -1 and
        // forms a run of its own.
        int group = -1;
        if (colon != std::string::npos)
            group = groups.emplace(e->label.substr(0, colon), static_cast<int>(groups.size())).first->second;
        items.push_back({e->size, e->height, group});
    }
    // The cast avoids integer division, and the lower limit of 1 avoids dividing by a zero height.
    // The rows are chosen once for the screen size at this moment.
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(std::max(1, Screen::height));
    // Pitch and field of view are the values the pager and the camera start with, so the rows are
    // scored for the view they will be shown in.
    const GalleryLayout layout =
        GalleryLayout::World(items, aspect, GalleryFraming::kPitch, GalleryFraming::kFieldOfView);
    page.bounds = layout.bounds;
    for (const GalleryLayout::Step& step : layout.steps) {
        SceneObject& obj = root.CreateChild("Step");
        obj.transform().SetLocalPosition(step.center);
        obj.AddComponent<MeshRenderer>(MeshBuilder().Box(step.size, kStep).Build(), StageMaterial());
        obj.AddComponent<BoxCollider>(step.size, Vec3::zero());
    }
    const int labelSize = 30;
    // Items were pushed in the order of the entries, so slot i belongs to entry i.
    for (size_t i = 0; i < entries.size(); ++i) {
        const GalleryEntry& e = *entries[i];
        SceneObject& slot = root.CreateChild(e.label);
        // Built facing +z as everything in the game is, turned to face the viewer at -z.
        slot.transform().SetLocalPosition(layout.slots[i].position);
        slot.transform().SetLocalRotation(Quat::Euler(0, 180, 0));
        AddPad(slot, e.size);
        if (e.build) e.build(slot);
        Text& text = Label(*page.overlay, e.label, labelSize);
        GalleryLabel& label = text.sceneObject().AddComponent<GalleryLabel>();
        label.target = Ref<Transform>(slot.transform());
        // Half the depth of the pad, with the same 1.15 as in AddPad: a footprint 2 deep gives
        // 1.15. The two factors have to change together.
        label.offset = Vec3(0, 0, 0.5f * e.size.y * 1.15f);
        label.width = layout.slots[i].width;
        label.text = Ref<Text>(text);
        page.entries.push_back({e.label, Ref<SceneObject>(slot), Ref<Text>(text)});
    }
}

void BuildUiPage(GalleryPage& page, const std::vector<const GalleryEntry*>& entries) {
    std::vector<Vec2> sizes;
    for (const GalleryEntry* e : entries)
        sizes.push_back(e->size);
    // The title takes the top of the screen; the cells sit in the rest.
    const Vec2 room(HudStyle::kReference.x, HudStyle::kReference.y - 160.0f);
    const std::vector<Vec2> centres = GalleryLayout::Cells(sizes, room, GalleryLayout::kLabelRoom);
    for (size_t i = 0; i < entries.size(); ++i) {
        const GalleryEntry& e = *entries[i];
        // The cells are laid out in an area 160 shorter than the canvas. Moving them down by half
        // of that leaves the whole 160 free at the top and none at the bottom.
        const Vec2 at = centres[i] + Vec2(0, -80.0f);
        SceneObject& cell = page.overlay->CreateChild(e.label);
        RectTransform& rt = cell.AddComponent<RectTransform>();
        rt.SetSizeDelta(e.size);
        rt.SetAnchoredPosition(at);
        // A mid-tone ground like the city's, so that the HUD's translucent white and dark both read.
        Image& ground = cell.AddComponent<Image>();
        ground.SetShape(UiShape::RoundedBox);
        ground.color = kCell;
        ground.raycastTarget = false;
        if (e.build) e.build(cell);
        Text& text = Label(*page.overlay, e.label, 26);
        // Puts the top of the label 6 units under the cell's lower edge: for a cell 500 high
        // centred at y = 0, that is -256.
        text.rectTransform().SetAnchoredPosition(at - Vec2(0, 0.5f * e.size.y + 6.0f));
        page.entries.push_back({e.label, Ref<SceneObject>(cell), Ref<Text>(text)});
    }
    // The camera looks at an empty piece of the stage behind the cells.
    page.bounds = Bounds(Vec3(0, 1, 0), Vec3(12, 2, 6));
}

// The pages in the order they first appear in the catalogue.
std::vector<std::pair<std::string, std::vector<const GalleryEntry*>>> Pages() {
    std::vector<std::pair<std::string, std::vector<const GalleryEntry*>>> pages;
    std::map<std::string, size_t> index;
    for (const GalleryEntry& e : GalleryCatalog()) {
        // The page's future index is offered with its name. If the name is already known, the old
        // index stays and the entry joins that page, even when other pages came in between.
        auto [it, added] = index.emplace(e.page, pages.size());
        if (added) pages.emplace_back(e.page, std::vector<const GalleryEntry*>{});
        // Only pointers are kept, so the catalogue's entries must stay in place until the pages
        // are built.
        pages[it->second].second.push_back(&e);
    }
    return pages;
}
}  // namespace

void GalleryScene::SetStartPage(int page) {
    requestedPage = page;
}

int GalleryScene::startPage() {
    return requestedPage;
}

void GalleryScene::Build(Scene& scene) {
    SetLook();
    AddStage(scene);

    SceneObject& canvasObject = scene.CreateObject("GalleryCanvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.UseReferenceResolution(HudStyle::kReference, 1.0f);

    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = GalleryFraming::kFieldOfView;
    camera.farClipPlane = 3000.0f;

    SceneObject& pagerObject = scene.CreateObject("Gallery");
    GalleryPager& pager = pagerObject.AddComponent<GalleryPager>();
    pager.camera = Ref<Camera>(camera);
    GalleryViewer& viewer = cameraObject.AddComponent<GalleryViewer>();
    viewer.pager = Ref<GalleryPager>(pager);

    for (auto& [title, entries] : Pages()) {
        // The reference holds for this turn of the loop only, since the next emplace_back may move
        // the pages in memory.
        GalleryPage& page = pager.pages.emplace_back();
        page.title = title;
        // The first entry decides for the whole page, so one page name should not mix world and
        // interface entries. The list has at least one entry, because Pages adds a page only
        // together with one.
        page.ui = entries.front()->kind == GalleryEntry::Kind::Ui;
        SceneObject& overlay = canvasObject.CreateChild("Page " + title);
        UiPlace::Stretch(overlay);
        // Has to be set before either builder runs, as both create their labels under it.
        page.overlay = Ref<SceneObject>(overlay);
        if (page.ui)
            BuildUiPage(page, entries);
        else
            BuildWorldPage(scene, page, entries);
    }

    Text& title = AddText(canvasObject, "Title", 46, TextAnchor::UpperCenter, Vec2(1800, 70));
    title.rectTransform().SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
    title.rectTransform().SetPivot(Vec2(0.5f, 1.0f));
    title.rectTransform().SetAnchoredPosition(Vec2(0, -24));
    pager.title = Ref<Text>(title);
    Text& footer = AddText(canvasObject, "Footer", 26, TextAnchor::UpperCenter, Vec2(1800, 40));
    footer.rectTransform().SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
    footer.rectTransform().SetPivot(Vec2(0.5f, 1.0f));
    // Despite its name it sits near the top. It covers 84 to 124 units from the upper edge, within
    // the 160 that BuildUiPage keeps free.
    footer.rectTransform().SetAnchoredPosition(Vec2(0, -84));
    pager.footer = Ref<Text>(footer);

    const int count = pager.pageCount();
    if (requestedPage < 1 || requestedPage > count)
        Log::Warning("gallery: there is no page ", requestedPage, "; pages run from 1 to ", count);
    // Clamped first because Show wraps around: page 10 of 9 opens the ninth, where Show alone
    // would turn to the first. With no pages the upper limit is still 1, and Show gets 0 and
    // returns at once.
    pager.Show(std::clamp(requestedPage, 1, std::max(1, count)) - 1);
    // Comes after Show, so that the viewer works from the chosen page.
    viewer.Update();
}
