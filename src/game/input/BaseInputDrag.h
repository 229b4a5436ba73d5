#pragma once

#include <vector>

#include "scene/Engine.h"
#include "ui/PointerEventData.h"
#include "ui/PointerHandlers.h"

class Canvas;
class RectTransform;

// A HUD drag area: a touch that starts on it spawns a knob and a ring under the finger; what the
// drag means is the derived control's (a virtual stick or a relative drag).
class BaseInputDrag : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<Canvas> InputCanvas;
    Vec3 currentDir;
    Template InputCenterImg;
    Template InputOutsideImg;
    bool dragOnSurfaces = true;
    Ref<SceneObject> InputCenterImg_Obj;
    Ref<SceneObject> InputOutsideImg_Obj;
    Ref<RectTransform> m_DraggingPlane;
    bool holding = false;

    void Start() override;
    // Switched off mid-drag, the area ends its drag as a lifted finger would; images that can no
    // longer fade without it go at once.
    void OnDisable() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    virtual void SetDraggedPositionContinue(PointerEventData& data, bool first, RectTransform& plane);
    virtual void OnEndDragContinue() { currentDir = Vec3::zero(); }

    // The component of type T on `go` or on its nearest ancestor that has one.
    template <class T>
    static T* FindInParents(SceneObject* go) {
        return go ? go->GetComponentInParent<T>() : nullptr;
    }

protected:
    // The canvas scale factor (1 without a canvas).
    float Scale() const;
    // The pointer's screen position on the plane, in world (screen pixel) units.
    bool PointOnPlane(const PointerEventData& data, RectTransform& plane, Vec3& point) const;

private:
    void SetDraggedPosition(PointerEventData& data, bool first);
    void DropImages();
    Routine des(Ref<SceneObject> go);

    // Every knob and ring this area spawned that may still be on screen.
    std::vector<Ref<SceneObject>> spawned;
};
