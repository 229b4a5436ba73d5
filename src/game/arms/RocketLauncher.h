#pragma once

#include "game/arms/GunArm.h"

// The rocket launcher: one rocket per locked enemy at each shot, each launched straight at its
// target, or one at the point the camera looks at; the rockets hurt by their blast.
class RocketLauncher : public GunArm {
public:
    void Initialize() override;
    void HoldingFire() override;

private:
    void Launch(const Vec3& from, const Vec3& toward);
};
