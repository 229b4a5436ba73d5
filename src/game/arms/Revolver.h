#pragma once

#include "game/arms/GunArm.h"

// The revolver: heavier, slower shots than the handgun's, a wider sight.
class Revolver : public GunArm {
public:
    void Initialize() override;
};
