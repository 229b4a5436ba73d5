/*
 * Supplies builders for the screens shown after a death: a panel button, the reset cover and the
 * advertisement card. Each public function returns a closure that fills a gallery cell when it is
 * called, so nothing is created before then. Caption is the shared helper that adds centred yellow
 * text to the cover and the card.
 */
#include "content/gallery/GalleryAfterDeath.h"

#include "content/SceneMask.h"
#include "content/arms/ArmIcon.h"
#include "content/panels/PanelButton.h"
#include "scene/Engine.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
Text& Caption(SceneObject& parent, const std::string& text, int fontSize, Vec2 size, Vec2 at) {
    SceneObject& obj = parent.CreateChild("Caption");
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    Text& label = obj.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color::Hex(0xFFD23F);
    // The text takes no part in pointer hits, so it can't block what lies beneath it.
    label.raycastTarget = false;
    return label;
}
}  // namespace

GalleryEntry::Build GalleryAfterDeath::Button(std::string english, Vec2 size, Color face, Color ink,
                                              int fontSize) {
    // The closure outlives this call, so it holds its own copies of the arguments.
    return [english, size, face, ink, fontSize](SceneObject& cell) {
        PanelButton::Face(cell, english, english, Vec2(0.5f, 0.5f), Vec2(0, 0), size, face, ink, fontSize);
    };
}

GalleryEntry::Build GalleryAfterDeath::Cover() {
    return [](SceneObject& cell) {
        SceneObject& cover = cell.CreateChild("ResetPanel");
        SceneMask::Stretch(cover);
        cover.AddComponent<Image>().color = Color::Hex(0x101820);
        Caption(cover, "Resetting the world...", 40, Vec2(600, 80), Vec2(0, 0));
    };
}

GalleryEntry::Build GalleryAfterDeath::AdCard(bool rewarded) {
    return [rewarded](SceneObject& cell) {
        SceneObject& card = cell.CreateChild("Card");
        SceneMask::Stretch(card);
        Image& face = card.AddComponent<Image>();
        face.SetShape(UiShape::RoundedBox);
        face.color = Color::Hex(0x27476E);
        // The rewarded card is just the large digit on the coloured face; the picture and name
        // below belong to the other card.
        if (rewarded) {
            Caption(card, "5", 160, Vec2(300, 240), Vec2(0, 0));
            return;
        }
        SceneObject& picture = card.CreateChild("Picture");
        RectTransform& rt = picture.AddComponent<RectTransform>();
        rt.SetSizeDelta(Vec2(260, 260));
        rt.SetAnchoredPosition(Vec2(0, 30));
        Image& icon = picture.AddComponent<Image>();
        icon.sprite = Sprite{ArmIcon(ItemType::Katana)};
        icon.preserveAspect = true;
        Caption(card, "Katana", 40, Vec2(400, 60), Vec2(0, -140));
    };
}
