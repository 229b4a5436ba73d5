/*
 * Computes an element's rectangle from its parent's rectangle, its anchors, pivot and size delta.
 * rect() asks the parent's rect() in turn, so sizes are worked out on demand, while the position
 * is stored in the Transform. That is why UpdateLayout must run after a parent changes size: it
 * shifts the element by the movement of its anchor reference. Screen points are tested by
 * projecting them onto the element's plane and converting them to its local space.
 */
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"
#include "ui/Canvas.h"

namespace {

Vec2 Lerp2(const Vec2& a, const Vec2& b, const Vec2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

// Two versions guard the cache because it depends on two objects: the parent's rectangle and this
// object's own canvas. With no parent the version counts as 0, and `known` forces the first
// lookup.
const RectTransform::Around& RectTransform::Lookups() const {
    const SceneObject& self = sceneObject();
    const SceneObject* parent = self.Parent();
    const uint64_t parentVersion = parent ? parent->TreeVersion() : 0;
    if (around.known && around.parent == parent && around.parentVersion == parentVersion &&
        around.ownVersion == self.TreeVersion())
        return around;
    around.parent = parent;
    around.parentVersion = parentVersion;
    around.ownVersion = self.TreeVersion();
    around.parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    around.canvas = self.GetComponent<Canvas>();
    around.known = true;
    return around;
}

Canvas* RectTransform::FindCanvas() const {
    return sceneObject().GetComponentInParent<Canvas>();
}

Vec2 RectTransform::ParentSize() const {
    return ParentRect().size();
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = Lookups().parentRect;
    return parent ? parent->rect() : Rect{};
}

// Blends the two anchors by the pivot. In a parent spanning -200 to 200, anchors 0 and 1 with
// pivot 0.25 give -200 + 400 * 0.25 = -100.
Vec2 RectTransform::AnchorReference() const {
    const Rect pr = ParentRect();
    const Vec2 anchor = Lerp2(aMin, aMax, pivotPoint);
    return {pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y};
}

Rect RectTransform::rect() const {
    // A root canvas fills the screen; its own anchors and size do not apply.
    const Around& a = Lookups();
    Vec2 size;
    if (a.canvas && !a.parentRect) {
        size = a.canvas->size();
    } else {
        const Vec2 ps = ParentSize();
        // Anchors set the share of the parent and delta adds to it: 400 wide with anchors 0 and 1
        // and delta -20 gives 380. With equal anchors the size is just delta.
        size = {ps.x * (aMax.x - aMin.x) + delta.x, ps.y * (aMax.y - aMin.y) + delta.y};
    }
    return {-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3& lp = transform().localPosition();
    const Vec2 ref = AnchorReference();
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SetAnchoredPosition(const Vec2& p) {
    const Vec2 ref = AnchorReference();
    const Vec3& lp = transform().localPosition();
    transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
    // Recording the reference used here stops the next UpdateLayout from shifting the element
    // again for the same anchors.
    appliedReference = ref;
    appliedParent = transform().parent();
    referenceApplied = true;
}

void RectTransform::KeepAnchoredPosition(const Vec2& anchored) {
    SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(const Vec2& v) {
    // Must be read before the anchor changes, since it is measured from the old reference. The
    // element itself moves: if the reference goes from 0 to -200, an anchored x of 10 takes local
    // x from 10 to -190.
    const Vec2 keep = anchoredPosition();
    aMin = v;
    KeepAnchoredPosition(keep);
    Reshaped();
}

void RectTransform::SetAnchorMax(const Vec2& v) {
    const Vec2 keep = anchoredPosition();
    aMax = v;
    KeepAnchoredPosition(keep);
    Reshaped();
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    const Vec2 keep = anchoredPosition();
    aMin = min;
    aMax = max;
    KeepAnchoredPosition(keep);
    Reshaped();
}

void RectTransform::SetPivot(const Vec2& v) {
    const Vec2 keep = anchoredPosition();
    pivotPoint = v;
    KeepAnchoredPosition(keep);
    Reshaped();
}

void RectTransform::SetSize(const Vec2& size) {
    const Vec2 ps = ParentSize();
    // Solves rect() for delta: width 300 in a parent 400 wide with anchors 0 and 1 stores -100, so
    // the element still stretches with the parent.
    delta = {size.x - ps.x * (aMax.x - aMin.x), size.y - ps.y * (aMax.y - aMin.y)};
    Reshaped();
}

void RectTransform::SetSizeDelta(const Vec2& v) {
    delta = v;
    Reshaped();
}

void RectTransform::UpdateLayout() {
    const Vec2 ref = AnchorReference();
    const Transform* parent = transform().parent();
    // A new parent (or the first pass) takes the element where it stands; only a change of the
    // same parent's rectangle carries it along with its anchors.
    if (!referenceApplied || parent != appliedParent) {
        appliedReference = ref;
        appliedParent = parent;
        referenceApplied = true;
        return;
    }
    if (ref == appliedReference) return;
    const Vec3& lp = transform().localPosition();
    // Adds only the change in reference, so an offset written straight to the Transform is kept.
    // If a parent with a centred pivot grows from 400 to 600 wide, an element anchored to its
    // right edge shifts by 100.
    transform().SetLocalPosition(
        {lp.x + ref.x - appliedReference.x, lp.y + ref.y - appliedReference.y, lp.z});
    appliedReference = ref;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::ScreenRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform& rt, const Vec2& screenPoint,
                                                       const Camera*, Vec3& worldPoint) {
    // An overlay canvas is seen straight on: the ray through a screen point runs along +z.
    const Transform& t = rt.transform();
    const Vec3 normal = t.forward();
    if (std::fabs(normal.z) < 1e-6f) return false;
    const Vec3 origin{screenPoint.x, screenPoint.y, 0.0f};
    const Vec3 onPlane = t.position();
    // The ray starts at z 0 with direction (0, 0, 1), so its dot product with the normal is just
    // normal.z, and the distance is also the world z of the hit.
    const float distance = Vec3::Dot(onPlane - origin, normal) / normal.z;
    worldPoint = {screenPoint.x, screenPoint.y, distance};
    return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rt, const Vec2& screenPoint,
                                                       const Camera* cam, Vec2& localPoint) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rt, screenPoint, cam, world)) return false;
    const Vec3 local = rt.transform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rt, const Vec2& screenPoint,
                                                 const Camera* cam) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, cam, local)) return false;
    const Rect r = rt.rect();
    // Tested in local space, so a rotated element is hit by its true shape and not by its
    // ScreenRect. Edges count as inside on all four sides.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}
