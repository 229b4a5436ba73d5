/*
 * Snaps its object to the grid point nearest the main camera, and goes through the water tiles
 * again only when that point changes or new land is set.
 */
#include "content/city/SeaFollow.h"

#include <cmath>

#include "render/Camera.h"
#include "render/Water.h"

void SeaFollow::LateUpdate() {
    Camera* camera = Camera::main(scene());
    if (!camera) return;
    Vec3 at = camera->transform().position();
    Vec3 p = transform().position();
    // With step 25, a camera at x = 40 gives round(1.6) * 25 = 50.
    p.x = std::round(at.x / step) * step;
    p.z = std::round(at.z / step) * step;
    transform().SetPosition(p);
    if (placed && p == placedAt) return;
    placed = true;
    placedAt = p;
    HideCoveredTiles();
}

void SeaFollow::SetLand(Covered covered) {
    land = std::move(covered);
    // Makes the next LateUpdate test the tiles against the new land even if the camera stays put.
    placed = false;
}

void SeaFollow::HideCoveredTiles() {
    for (Water* w : sceneObject().GetComponentsInChildren<Water>(true)) {
        if (!land) {
            w->SetEnabled(true);
            continue;
        }
        const Bounds b = w->WorldBounds();
        w->SetEnabled(!land(Vec2(b.center.x - b.extents.x, b.center.z - b.extents.z),
                         Vec2(b.center.x + b.extents.x, b.center.z + b.extents.z)));
    }
}
