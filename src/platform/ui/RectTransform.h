#pragma once

#include <array>
#include <cstdint>

#include "math/Rect.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "scene/Component.h"

class Camera;
class Canvas;
class SceneObject;

// The layout of an interface element inside its parent's rectangle. Position lives in the
// object's Transform (local x and y are the pivot's place in the parent's rectangle space, whose
// origin is the parent's pivot); anchoredPosition is that place measured from the anchor
// reference point. When the parent's rectangle changes size, the layout pass moves the element
// with its anchors. On a screen-space canvas, world x and y are screen pixels (origin bottom left).
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return aMin; }
    Vec2 anchorMax() const { return aMax; }
    Vec2 pivot() const { return pivotPoint; }
    Vec2 sizeDelta() const { return delta; }
    // Keep anchoredPosition while the anchors or the pivot change.
    void SetAnchorMin(const Vec2& v);
    void SetAnchorMax(const Vec2& v);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& v);
    void SetSizeDelta(const Vec2& v);
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void SetSize(const Vec2& size);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(const Vec2& p);
    // The point of the parent's rectangle that anchoredPosition is measured from (in the parent's
    // local space); it moves when the parent's rectangle changes size.
    Vec2 AnchorReference() const;

    // In the element's own space, origin at the pivot.
    Rect rect() const;
    // Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The axis-aligned screen rectangle that holds the world corners.
    Rect ScreenRect() const;

    // The nearest canvas up the parents, this object included.
    Canvas* FindCanvas() const;

    // Keeps the element at its anchors after its parent's rectangle moved or changed size.
    void UpdateLayout();
    // Counts every change of any element's anchors, pivot or size: the layout runs again only
    // after one (or after the screen or a canvas changed).
    static uint64_t ShapeChanges() { return shapeChanges; }

    // Screen-space overlay canvases: the camera may be null and is then not used.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, const Vec2& screenPoint,
                                                   const Camera* cam, Vec3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, const Vec2& screenPoint,
                                                   const Camera* cam, Vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rt, const Vec2& screenPoint,
                                             const Camera* cam = nullptr);

private:
    // The parent's rectangle and this object's canvas, looked up again only once the objects
    // around the element changed shape.
    struct Around {
        const SceneObject* parent = nullptr;
        uint64_t parentVersion = 0, ownVersion = 0;
        bool known = false;
        const RectTransform* parentRect = nullptr;
        const Canvas* canvas = nullptr;
    };
    const Around& Lookups() const;
    void Reshaped() { ++shapeChanges; }

    static inline uint64_t shapeChanges = 0;
    mutable Around around;

    Vec2 ParentSize() const;
    Rect ParentRect() const;
    void KeepAnchoredPosition(const Vec2& anchored);

    Vec2 aMin{0.5f, 0.5f};
    Vec2 aMax{0.5f, 0.5f};
    Vec2 pivotPoint{0.5f, 0.5f};
    Vec2 delta{100.0f, 100.0f};
    // The anchor reference last applied, and the parent it was measured in.
    Vec2 appliedReference;
    const Transform* appliedParent = nullptr;
    bool referenceApplied = false;
};
