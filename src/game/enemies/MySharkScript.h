#pragma once

#include "scene/Engine.h"

class Animator;
class RigidBody;

// A shark for scenery: it swims after a fixed object of the scene by the sharks' steering law and
// never bites.
class MySharkScript : public Component {
public:
    Ref<Animator> sharkAnimator;
    Ref<RigidBody> sharkRigid;
    Ref<SceneObject> Target;
    float forwardAccerelation = 0.0f;
    float turnAccerelation = 0.0f;
    float upDownAccerelation = 0.0f;
    float rollAccerelation = 0.0f;

    void Start() override;
    void FixedUpdate() override;
    void Move();
};
