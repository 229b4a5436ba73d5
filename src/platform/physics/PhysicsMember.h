#pragma once

#include "scene/Component.h"

class PhysicsWorld;

// A component that belongs to its scene's physics world while it is enabled: it joins on enable
// and leaves on disable or destruction. `Self` is the kind the world registers (a collider, a
// body, a joint, a vehicle) and `Entry` what the world keeps for it.
template <class Self, class Entry>
class PhysicsMember : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    PhysicsWorld* world = nullptr;
    Entry* entry = nullptr;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
};
