/*
 * Gives an object a RectTransform, sets its anchors, size and offset, and returns it for further
 * changes.
 */
#include "content/hud/UiPlace.h"

#include "scene/SceneObject.h"
#include "ui/RectTransform.h"

namespace UiPlace {
RectTransform& At(SceneObject& obj, Vec2 anchor, Vec2 at, Vec2 size) {
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}

RectTransform& Stretch(SceneObject& obj) {
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0, 0), Vec2(1, 1));
    // With the anchors apart, the size is a difference from the parent's, so zero means exactly as
    // big.
    rt.SetSizeDelta(Vec2(0, 0));
    rt.SetAnchoredPosition(Vec2(0, 0));
    return rt;
}
}  // namespace UiPlace
