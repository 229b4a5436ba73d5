#pragma once

#include "game/arms/GunArm.h"

// The taser: every locked enemy is shocked at each tick, the lightning stretched from the gun to
// the last of them, and switched off when nothing is locked or fire is let go.
class Taser : public GunArm {
public:
    Ref<Transform> LightObj;
    Ref<Transform> LightEndPos;

    void Initialize() override;
    void InputFire(bool value) override;
    void HoldingFire() override;

private:
    void SetLight(bool on);
};
