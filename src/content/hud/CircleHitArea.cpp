/*
 * Accepts points within the largest circle that fits the object's screen rectangle, or any point
 * when there is no RectTransform.
 */
#include "content/hud/CircleHitArea.h"

#include <algorithm>

#include "scene/SceneObject.h"
#include "ui/RectTransform.h"

bool CircleHitArea::IsRaycastLocationValid(const Vec2& screenPoint) const {
    const RectTransform* rt = sceneObject().GetComponent<RectTransform>();
    if (!rt) return true;
    const Rect r = rt->ScreenRect();
    const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // A 200 by 100 rectangle gives a radius of 50.
    const float radius = std::min(r.width, r.height) * 0.5f;
    return Vec2::Distance(screenPoint, centre) <= radius;
}
