#pragma once

#include <optional>

#include "game/core/SingletonComponent.h"

class LerpCamera;
class DizorController;

// The rig root of the third-person camera: it follows what Dizor currently is, carries the
// heading, pitches its centre, keeps the camera out of walls and eases the field of view.
class CameraScript : public SingletonComponent<CameraScript> {
public:
    Ref<Transform> CameraCenter;
    Ref<LerpCamera> mainCamera;
    Ref<DizorController> dizor;
    Ref<Transform> ChaseTransform;
    bool Turning = false;
    float targetFOV = 60.0f;

    void Start() override;
    void Update() override;

    void Turn();
    void SetChaseTransform(Transform* t) { ChaseTransform = Ref<Transform>(t); }
    void SetFOV(float fov) { targetFOV = fov; }

    // The heading of the normalized blend from the rig's rotation toward `toward` by `t`.
    void TurnHeadingToward(const Quat& toward, float t);
    // Where the rig root belongs for the chased transform as it stands now.
    Vec3 ChasePoint() const;

private:
    void RotCamera();
    void RotLimit();
    void AimAngle();
    void FOVLerp();
    void ButtonDrags();
    void SetWall();
    std::optional<Vec3> FirstObstacle(const Vec3& from, const Vec3& dir, float length) const;
    Vec3 ClearOfDizor(Vec3 p) const;
    float NearPlane() const;
    Routine TurnRoutine(Quat target);
};
