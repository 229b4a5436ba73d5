#pragma once

#include "game/arms/GunArm.h"

// The shotgun: its spread is its wide sight and short reach.
class ShotGun : public GunArm {
public:
    void Initialize() override;
};
