#pragma once

#include "game/arms/GunArm.h"

// The handgun: light shots, a narrow sight.
class Handgun : public GunArm {
public:
    void Initialize() override;
};
