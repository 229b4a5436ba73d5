#include "content/city/SeaFollow.h"

#include <cmath>

#include "render/Camera.h"

void SeaFollow::LateUpdate() {
    Camera* camera = Camera::main(scene());
    if (!camera) return;
    Vec3 at = camera->transform().position();
    Vec3 p = transform().position();
    p.x = std::round(at.x / step) * step;
    p.z = std::round(at.z / step) * step;
    transform().SetPosition(p);
}
