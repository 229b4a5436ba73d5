#include "game/player/LerpCamera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/player/CameraScript.h"
#include "render/Camera.h"

namespace {
// Kept this far inside the picture's edges (a fraction of its size), so that rounding cannot leave
// the chased point a hair outside.
constexpr float kInViewInset = 0.01f;
constexpr float kFollowRate = 10.0f;

// How far inside each edge of the picture and beyond the near plane a point lies (negative:
// outside), given in the camera's own axes. Each is linear in the point, so each changes linearly
// as the camera slides along a straight line.
std::array<float, 5> Insides(const Vec3& p, const Camera& cam) {
    const float tanHeight = std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f) * (1.0f - 2.0f * kInViewInset);
    const float tanWidth = tanHeight * cam.aspect();
    return {tanHeight * p.z - p.y, tanHeight * p.z + p.y, tanWidth * p.z - p.x, tanWidth * p.z + p.x,
            p.z - cam.nearClipPlane};
}
}  // namespace

void LerpCamera::Start() { thisCamera = Ref<Camera>(GetComponent<Camera>()); }

void LerpCamera::LateUpdate() { Follow(Time::deltaTime); }

void LerpCamera::Follow(float dt) {
    if (!SubCamera) return;
    float k = Mathf::Clamp01(kFollowRate * dt);
    Transform& me = transform();
    const Transform& target = SubCamera->transform();
    me.SetPosition(Vec3::Lerp(me.position(), target.position(), k));
    me.SetRotation(Quat::Lerp(me.rotation(), target.rotation(), kFollowRate * dt));
    KeepChasedInView();
}

// Easing trails what the rig chases by a tenth of its speed, and the rig places itself before
// this frame's fall moves Dizor: falling from a roof he drops out of the bottom of the picture.
// When the rig's own camera point would show him and the eased camera does not, the camera goes on
// toward that point exactly as far as it takes to show him again; otherwise easing stands as it is.
void LerpCamera::KeepChasedInView() {
    CameraScript* rig = CameraScript::Ins(scene());
    if (!rig || !rig->ChaseTransform || !thisCamera) return;
    const Transform& me = transform();
    const Vec3 chased = rig->ChaseTransform->position();
    const Vec3 from = me.position();
    const Vec3 goal = SubCamera->transform().position() + (rig->ChasePoint() - rig->transform().position());
    const auto now = Insides(me.InverseTransformDirection(chased - from), *thisCamera);
    const auto there = Insides(me.InverseTransformDirection(chased - goal), *thisCamera);
    float share = 0.0f;
    for (size_t i = 0; i < now.size(); ++i) {
        if (there[i] < 0.0f) return;
        if (now[i] < 0.0f) share = std::max(share, now[i] / (now[i] - there[i]));
    }
    if (share > 0.0f) transform().SetPosition(Vec3::Lerp(from, goal, share));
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
