/*
 * Builds gallery entries from the HUD's real parts, so that they look as they do in play. Plain
 * pictures are made here by Picture; controls, stick images and damage numbers are built or copied
 * by the HUD's own code and then centred in the cell. Damage numbers and blood share one
 * TemplateManager per scene, which is made on first need. Blood is the exception in kind: it is
 * built in the world, not in an interface cell.
 */
#include "content/gallery/GalleryHud.h"

#include "content/gallery/GalleryRespawn.h"
#include "content/hud/HudControls.h"
#include "content/hud/HudIcons.h"
#include "content/hud/HudStyle.h"
#include "content/hud/HudTemplates.h"
#include "game/core/TemplateManager.h"
#include "game/enemies/DamageText.h"
#include "game/input/InputProxy.h"
#include "game/input/InputUIManager.h"
#include "game/input/SiteManager.h"
#include "scene/Engine.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Outline.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
// Anchors, pivot and position all have to be set, since a copied control arrives with the corner
// or edge it was laid out against.
void Centre(RectTransform& rt) {
    rt.SetAnchors(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    rt.SetPivot(Vec2(0.5f, 0.5f));
    rt.SetAnchoredPosition(Vec2(0, 0));
}

Image& Picture(SceneObject& cell, const char* name, Vec2 size, Color color) {
    SceneObject& obj = cell.CreateChild(name);
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    Centre(rt);
    Image& image = obj.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

TemplateManager& HudTemplatesOf(Scene& scene) {
    // A manager already in the scene is used as it stands; otherwise one is made and filled, and
    // the next call finds it.
    if (TemplateManager* found = scene.FindObjectOfType<TemplateManager>()) return *found;
    TemplateManager& made = scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
    HudTemplates::Fill(made);
    return made;
}
}  // namespace

GalleryEntry::Build GalleryHud::Control(const char* name, float scale) {
    // The name is kept as a bare pointer, so it must outlive the entry, as a string literal does.
    return [name, scale](SceneObject& cell) {
        Canvas* canvas = cell.GetComponentInParent<Canvas>();
        if (!canvas) return;
        // The whole set is built with its own input state, the one control kept, and the rest
        // (with the input state, whose slides would move the kept one) thrown away.
        SceneObject& set = cell.CreateChild("HudControls");
        set.AddComponent<RectTransform>();
        InputProxy& input = set.AddComponent<InputProxy>();
        InputUIManager& layouts = set.AddComponent<InputUIManager>();
        HudControls::Build(set, *canvas, input, layouts);
        Transform* kept = set.transform().Find(name);
        if (kept) {
            // Moved out before the set is destroyed, or it would go with it. A name that isn't
            // found leaves the cell empty.
            kept->SetParent(&cell.transform(), false);
            kept->SetLocalScale(Vec3(scale, scale, 1.0f));
            if (RectTransform* rt = kept->sceneObject().GetComponent<RectTransform>()) Centre(*rt);
        }
        DestroyImmediate(set);
    };
}

GalleryEntry::Build GalleryHud::Icon(const Sprite& (*sprite)(), Vec2 size, Color tint) {
    return [sprite, size, tint](SceneObject& cell) { Picture(cell, "Icon", size, tint).sprite = sprite(); };
}

GalleryEntry::Build GalleryHud::Shape(UiShape shape, float size) {
    return [shape, size](SceneObject& cell) {
        Picture(cell, "Icon", Vec2(size, size), HudStyle::kIcon).SetShape(shape);
    };
}

GalleryEntry::Build GalleryHud::Resource(const char* path) {
    return [path](SceneObject& cell) {
        // Has to come before the load, which looks the template up by its path.
        HudTemplates::RegisterStickImages();
        SceneObject& copy = cell.scene().Instantiate(Resources::LoadTemplate(path), &cell.transform());
        if (RectTransform* rt = copy.GetComponent<RectTransform>()) Centre(*rt);
    };
}

GalleryEntry::Build GalleryHud::Sight(bool locked, float size) {
    return [locked, size](SceneObject& cell) {
        // A default SiteManager is made just to read its colours, so a change to those defaults
        // shows here too.
        const SiteManager defaults;
        Image& frame =
            Picture(cell, "Site", Vec2(size, size), locked ? defaults.LockOnColor : defaults.ClearColor);
        frame.sprite = HudIcons::SightFrame();
        // Slicing keeps the frame's corners undistorted at whatever size is asked for.
        frame.type = Image::Type::Sliced;
    };
}

GalleryEntry::Build GalleryHud::DamageNumber(float value, bool onDizor) {
    return [value, onDizor](SceneObject& cell) {
        SceneObject& copy =
            cell.scene().Instantiate(HudTemplatesOf(cell.scene()).DamageText, &cell.transform());
        if (RectTransform* rt = copy.GetComponent<RectTransform>()) Centre(*rt);
        DamageText* number = copy.GetComponent<DamageText>();
        // Without the component the copy stays as the template made it. The text and outline are
        // each checked too, as a template may lack either.
        if (!number) return;
        if (number->ThisText) number->ThisText->text = DamageText::Format(value);
        if (number->ThisOutline)
            number->ThisOutline->effectColor = onDizor ? DamageText::RedDamage : DamageText::BlueDamage;
        // It would follow the game's camera and fade away; here it stays where it is.
        number->SetEnabled(false);
    };
}

GalleryEntry::Build GalleryHud::Blood() {
    return [](SceneObject& slot) {
        SceneObject& source = slot.CreateChild("BloodSource");
        source.transform().SetLocalPosition(Vec3(0, 1.2f, 0));
        // The burst starts 1.2 above the floor, at the source's position.
        source.AddComponent<GalleryRespawn>().effect = HudTemplatesOf(slot.scene()).Blood;
    };
}
