/*
 * Places an interface label over the screen point of its world anchor and, if given a width,
 * resizes it to match that width in the picture.
 */
#include "content/gallery/GalleryLabel.h"

#include <algorithm>
#include <cmath>

#include "render/Camera.h"
#include "scene/Engine.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

Vec3 GalleryLabel::Anchor() const {
    return target ? target->TransformPoint(offset) : transform().position();
}

// Runs late in the frame so that it follows where the camera and target have moved to.
void GalleryLabel::LateUpdate() {
    Camera* camera = Camera::main(scene());
    RectTransform* rect = GetComponent<RectTransform>();
    if (!camera || !target) return;
    const Vec3 screen = camera->WorldToScreenPoint(Anchor());
    // Behind the camera the point would come out mirrored; park the label off screen instead.
    if (screen.z <= 0.0f) {
        transform().SetPosition(Vec3(-10000.0f, -10000.0f, 0.0f));
        return;
    }
    transform().SetPosition(Vec3(screen.x, screen.y, 0.0f));
    if (width <= 0.0f) return;
    const Vec3 right = camera->transform().rotation() * Vec3::right() * (0.5f * width);
    const Vec3 a = camera->WorldToScreenPoint(Anchor() - right),
               b = camera->WorldToScreenPoint(Anchor() + right);
    const float pixels = std::hypot(b.x - a.x, b.y - a.y);
    const Canvas* canvas = rect ? rect->FindCanvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Pixels are turned into canvas units: 200 pixels at a scale of 2 make 100. Below 60 the label
    // stops shrinking, and its height is kept.
    if (rect && scale > 0.0f) rect->SetSizeDelta(Vec2(std::max(pixels / scale, 60.0f), rect->sizeDelta().y));
}
