#pragma once

#include "scene/Engine.h"

class Collider;
class MeshRenderer;
class SkinnedMeshRenderer;

// On a dead enemy's rag doll: lets it fall freely for the rag-doll time, then freezes it into one
// rigid body with the pose baked into a plain mesh, lets that drop through the ground and removes it.
class DeadLock : public Component {
public:
    Ref<SkinnedMeshRenderer> smr;
    // Receives the frozen mesh; the engine's mesh renderer holds it, so it is made when the body
    // freezes unless the rag doll brings one.
    Ref<MeshRenderer> mf;
    Ref<SceneObject> bones;
    float elapsed = 0.0f;
    bool Locked = false;
    float RagTime = 2.0f;

    void Start() override;
    void Update() override;
    void Lock();

private:
    Routine Fall(Ref<Collider> mc, float waitSec);
};
