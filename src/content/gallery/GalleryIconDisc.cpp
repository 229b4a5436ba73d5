/*
 * Draws a shop icon over a pale circle in a cell.
 */
#include "content/gallery/GalleryIconDisc.h"

#include "render/Texture2D.h"
#include "scene/Engine.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

void GalleryIconDisc(SceneObject& cell, std::shared_ptr<Texture2D> icon) {
    SceneObject& disc = cell.CreateChild("Disc");
    disc.AddComponent<RectTransform>().SetSizeDelta(Vec2(150, 150));
    Image& back = disc.AddComponent<Image>();
    back.SetShape(UiShape::Circle);
    back.color = Color(0.85f, 0.9f, 0.97f, 1.0f);
    back.raycastTarget = false;
    // A child of the disc, so it is drawn on top and moves with it; 128 inside 150 leaves 11 units
    // on each side.
    SceneObject& obj = disc.CreateChild("Icon");
    obj.AddComponent<RectTransform>().SetSizeDelta(Vec2(128, 128));
    Image& image = obj.AddComponent<Image>();
    image.sprite = Sprite{std::move(icon)};
    image.raycastTarget = false;
}
