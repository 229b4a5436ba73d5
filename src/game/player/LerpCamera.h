#pragma once

#include "game/core/SingletonComponent.h"

class Camera;

// The game camera: it eases toward the rig's placeholder camera every frame. Every screen,
// viewport and camera-distance computation of the game uses `thisCamera`.
class LerpCamera : public SingletonComponent<LerpCamera> {
public:
    Ref<Camera> thisCamera;
    Ref<Camera> SubCamera;
    Ref<Transform> cameraTarget;

    void Start() override;
    void LateUpdate() override;

    float GetDistance(const Vec3& pos) const;
    bool IsVisible(const Vec3& pos, float margin) const;
    bool InAngle(const Vec3& pos) const;
    // One easing step toward the placeholder; the frame step calls it.
    void Follow(float dt);

private:
    void KeepChasedInView();
};
