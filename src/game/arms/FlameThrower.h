#pragma once

#include "game/arms/GunArm.h"

// The flame thrower: a burning sound while fire is held, one flame puff per tick, and every
// locked enemy burnt at each tick.
class FlameThrower : public GunArm {
public:
    void Initialize() override;
    void InputFire(bool value) override;
    void HoldingFire() override;
};
