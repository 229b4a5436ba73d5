/*
 * Shows a damage number on the InfoCanvas. Initialize sets the text, outline and world point and
 * starts the fade; from then on Update projects the point through the LerpCamera's camera each
 * frame, so the number stays over the spot as the view moves.
 */
#include "game/enemies/DamageText.h"

#include <cmath>
#include <cstdio>

#include "game/core/InfoCanvas.h"
#include "game/player/LerpCamera.h"
#include "render/Camera.h"
#include "ui/Outline.h"
#include "ui/Text.h"

// 2.5 gives "3"; "%.0f" alone would print "2", since it takes exact halves to the even digit.
std::string DamageText::Format(float value) {
    char buf[32];
    // Halves round away from zero, as the number has always been shown.
    std::snprintf(buf, sizeof(buf), "%.0f", static_cast<double>(std::round(value)));
    return buf;
}

void DamageText::Initialize(float value, const Color& OutLineColor, const Vec3& worldPos) {
    if (InfoCanvas* canvas = InfoCanvas::Ins(scene())) {
        transform().SetParent(&canvas->transform());
        transform().SetLocalScale(Vec3::one());
        transform().SetAsFirstSibling();
    }
    pos = worldPos;
    if (ThisText) ThisText->text = Format(value);
    if (ThisOutline) ThisOutline->effectColor = OutLineColor;
    StartRoutine(FadeOut());
}

void DamageText::Update() {
    LerpCamera* cam = LerpCamera::Ins(scene());
    if (!cam || !cam->thisCamera) return;
    Vec3 screen = cam->thisCamera->WorldToScreenPoint(pos);
    transform().SetPosition({screen.x, screen.y, 0.0f});
}

Routine DamageText::FadeOut() {
    if (!ThisText) co_return;
    Color target = ThisText->color.WithAlpha(0.0f);
    float lerp = 0.0f, speed = 0.16f;
    for (;;) {
        // The speed grows by the square of the progress: at lerp 0.5 each frame adds 0.25 to it.
        // The blend also starts from the colour already faded, so the steps compound.
        speed = speed + lerp * lerp;
        lerp = Mathf::Clamp01(lerp + Time::deltaTime * speed);
        if (ThisText) ThisText->color = Color::Lerp(ThisText->color, target, lerp);
        co_await NextFrame();
        // Tested after the wait, so the fully clear colour lasts a frame before the object goes.
        if (lerp >= 1.0f) break;
    }
    Destroy(sceneObject());
}
