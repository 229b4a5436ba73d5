#pragma once

#include <string>

#include "scene/Engine.h"

// Base of the ten enemy kinds. The hooks that the player's attacks and the sight call are
// here; taking damage, dying and being locked on are filled in by the enemies themselves.
class Enemy : public Component {
public:
    std::string ThingId;

    virtual void GetDamage(float /*damage*/, const Vec3& /*force*/) {}
    virtual void LockOn() {}
    virtual void LockOut() {}
};
