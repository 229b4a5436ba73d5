#pragma once

#include "game/vehicles/Vehicle.h"

class AudioSource;

// The tank: drives like the other wheeled vehicles, turns its turret after the camera while Dizor
// drives it, and fires one shell per locked enemy every half second while fire is held, or one at
// the point the camera looks at when nothing is locked.
class Tank : public Vehicle {
public:
    // A shell template the template keeps; the gun makes its shells from the rocket template.
    Template TankAmmoPref;
    Ref<Transform> Launcher;
    Ref<Transform> TankHead;
    Ref<AudioSource> Launch;
    UpdateInterval ui{0.5f, 0.0f};

    static constexpr float kFireInterval = 0.5f;
    // The name its shells carry, to tell them from the rocket launcher's rockets.
    static constexpr const char* kShellName = "TankShell";

    void Initialize() override;
    void Tick() override;
    void HoldingFire() override;

private:
    void Fire(const Vec3& from, const Vec3& toward);
    void TurnTurret();
};
