#pragma once

#include "game/arms/GunArm.h"

// The scoped rifle. Unaimed it fires like the handgun; aimed, the sight shrinks to nothing, the
// view zooms to 10 behind the scope overlay, and a shot hits only the enemy under the screen centre
// with twice the push. Every shot draws a fast tracer toward where the camera looks.
class Sniper : public GunArm {
public:
    static constexpr float ScopeFOV = 10.0f;
    static constexpr float AimedPush = 20.0f;
    static constexpr float RayLength = 1000.0f;

    void Initialize() override;
    void InputAim(bool value) override;
    void HoldingFire() override;

private:
    void AimedShot();
    void Tracer();
    Routine OneWait(Ref<SceneObject> t, Vec3 endPos);
};
