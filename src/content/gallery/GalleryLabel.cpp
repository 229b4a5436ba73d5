#include "content/gallery/GalleryLabel.h"

#include "render/Camera.h"
#include "scene/Engine.h"
#include "ui/Text.h"

Vec3 GalleryLabel::Anchor() const {
    return target ? target->TransformPoint(offset) : transform().position();
}

void GalleryLabel::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera || !target) return;
    const Vec3 screen = camera->WorldToScreenPoint(Anchor());
    // Behind the camera the point would come out mirrored; park the label off screen instead.
    if (screen.z <= 0.0f) {
        transform().SetPosition(Vec3(-10000.0f, -10000.0f, 0.0f));
        return;
    }
    transform().SetPosition(Vec3(screen.x, screen.y, 0.0f));
}
