#pragma once

#include "game/arms/GunArm.h"

// The assault rifle: a stream of shots, its flash and sound running from press to release.
class AssaultRifle : public GunArm {
public:
    void Initialize() override;
    void InputFire(bool value) override;
    void HoldingFire() override;
};
