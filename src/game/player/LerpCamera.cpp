#include "game/player/LerpCamera.h"

#include "render/Camera.h"

void LerpCamera::Start() { thisCamera = Ref<Camera>(GetComponent<Camera>()); }

void LerpCamera::LateUpdate() { Follow(Time::deltaTime); }

void LerpCamera::Follow(float dt) {
    if (!SubCamera) return;
    float k = Mathf::Clamp01(10.0f * dt);
    Transform& me = transform();
    const Transform& target = SubCamera->transform();
    me.SetPosition(Vec3::Lerp(me.position(), target.position(), k));
    me.SetRotation(Quat::Lerp(me.rotation(), target.rotation(), 10.0f * dt));
}

float LerpCamera::GetDistance(const Vec3& pos) const { return Vec3::Distance(transform().position(), pos); }

bool LerpCamera::IsVisible(const Vec3& pos, float margin) const {
    Camera* cam = Camera::main(scene());
    if (!cam) return false;
    Vec3 v = cam->WorldToViewportPoint(pos);
    return v.x >= -margin && v.x <= 1.0f + margin && v.y >= -margin && v.y <= 1.0f + margin && v.z >= -margin;
}

bool LerpCamera::InAngle(const Vec3& pos) const {
    return Vec3::Angle(transform().forward(), pos - transform().position()) < 60.0f;
}
