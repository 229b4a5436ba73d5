/*
 * Shows a value near a transform's position for one second. Initialize fixes the world point once,
 * so the number does not follow the transform afterwards; Update projects that point to the screen
 * each frame while InAngle accepts it.
 */
#include "game/enemies/DamageTextScript.h"

#include <cstdio>

#include "game/player/LerpCamera.h"
#include "render/Camera.h"
#include "ui/Text.h"

namespace {
// Degrees to either side of the camera's forward axis; a point behind the camera is over 90 and so
// hidden.
constexpr float kViewAngle = 80.0f;
}

void DamageTextScript::Initialize(const Transform& t, float value) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.1f", static_cast<double>(value));
    if (text) text->text = buf;
    const float r1 = Random::value();
    const float r2 = Random::value();
    const float r3 = Random::value();
    // Each axis moves by its own draw, between half a unit back and none.
    p = t.position() + Vec3((r1 - 1.0f) * 0.5f, (r2 - 1.0f) * 0.5f, (r3 - 1.0f) * 0.5f);
    StartRoutine(FadeOut());
}

bool DamageTextScript::InAngle(const Vec3& pos) const {
    const LerpCamera* lerp = scene().FindSingle<LerpCamera>();
    const Camera* cam = lerp ? lerp->thisCamera.get() : nullptr;
    if (!cam) return false;
    return Vec3::Angle(pos - cam->transform().position(), cam->transform().forward()) < kViewAngle;
}

void DamageTextScript::Update() {
    if (!text) return;
    const bool seen = InAngle(p);
    // Only the text is switched off, so this Update keeps running and can show it again.
    text->SetEnabled(seen);
    if (!seen) return;
    // InAngle returned true, so the LerpCamera and its camera are known to exist here.
    const Camera* cam = scene().FindSingle<LerpCamera>()->thisCamera.get();
    const Vec3 screen = cam->WorldToScreenPoint(p);
    transform().SetPosition(Vec3(screen.x, screen.y, 0.0f));
}

Routine DamageTextScript::FadeOut() {
    co_await Seconds(1.0f);
    Destroy(sceneObject());
}
