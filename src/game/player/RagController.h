#pragma once

#include <optional>

#include "game/core/SingletonComponent.h"
#include "game/core/UpdateInterval.h"

class Renderer;
class Collider;

// Swaps Dizor's animated body for a physics rag doll that takes over his pose, and, once it lies
// still and he lives, blends it into a lying pose and plays the matching get-up.
class RagController : public SingletonComponent<RagController> {
public:
    UpdateInterval RagPosInterval{0.1f, 0.0f};
    std::optional<Vec3> RagBeforeRoot_MPos;
    std::optional<float> RagBeforeDistance;
    float RagElapsed = 0.0f;
    bool IsRag = false;
    bool IsGetUping = false;
    Template RagPref;
    Ref<SceneObject> RagObj;
    Ref<Renderer> AnimSkinMeshRenderer;
    Ref<Collider> cc;
    Ref<Transform> Root_M;
    Ref<Transform> RagFront, RagBack, RagSpinePos, RagHedPos, RagRoot_M;
    Ref<Transform> FFpose, FFposeRoot_M, FBpose, FBposeRoot_M;
    RoutineHandle c_ToAnimRoutine;

    void Update() override;

    void ToRag();
    void ToAnim();
    void ToAnimImmediately();
    bool GetRagIsFront() const;
    static void CopyTransformRecursively(Transform& src, Transform& dst);
    static void CopyTransformRecursivelyLerp(Transform& src, Transform& dst, float val);

private:
    Routine GetUp();
    void ShowAnimated(bool show);
    void ForEachRagBody(const std::function<void(class RigidBody&)>& f) const;
};
