/*
 * Derives a scale factor from the screen size or a fixed value and writes it, with the screen's
 * centre, into the canvas's transform. Both setters end in Refresh; writing the public fields
 * alone leaves the transform as it was until Refresh next runs.
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "scene/Screen.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return fixedFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // At 2560x1080 against 1280x720 the ratios are 2 and 1.5, and a match of 0.5 gives their
    // geometric mean, about 1.73. The max keeps a zero screen size out of the logarithm.
    const float w = std::log2(std::max(Screen::width, 1) / referenceResolution.x);
    const float h = std::log2(std::max(Screen::height, 1) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * match);
}

void Canvas::SetScaleFactor(float factor) {
    scaleMode = ScaleMode::ConstantPixelSize;
    // size() divides by the factor, so zero and negative values become 1.
    fixedFactor = factor > 0.0f ? factor : 1.0f;
    Refresh();
}

void Canvas::UseReferenceResolution(const Vec2& resolution, float match) {
    scaleMode = ScaleMode::ScaleWithScreenSize;
    referenceResolution = resolution;
    matchWidthOrHeight = match;
    Refresh();
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

void Canvas::Refresh() {
    // A canvas inside another one is laid out like any element.
    const Transform* parent = transform().parent();
    if (parent && parent->sceneObject().GetComponent<RectTransform>()) return;
    const float s = scaleFactor();
    const Vec3 scale{s, s, s};
    const Vec3 centre{Screen::width * 0.5f, Screen::height * 0.5f, 0.0f};
    if (!(transform().localScale() == scale)) transform().SetLocalScale(scale);
    // The distance is squared, so offsets up to 0.001 pixel are left alone.
    if ((transform().position() - centre).SqrMagnitude() > 1e-6f) transform().SetPosition(centre);
    if (!(transform().rotation() == Quat::identity())) transform().SetRotation(Quat::identity());
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
    scene().GetSystem<UiSystem>();
    Refresh();
}
