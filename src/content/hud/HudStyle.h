#pragma once

#include "math/Color.h"
#include "math/Vec2.h"

// The HUD's look, in canvas units of a 1920 x 1080 reference screen matched by its height.
namespace HudStyle {
constexpr Vec2 kReference{1920.0f, 1080.0f};

constexpr Color kIcon{1.0f, 1.0f, 1.0f, 0.7f};
constexpr Color kAccent = Color::Hex(0xFFD23F);
constexpr Color kButtonFace = Color::Hex(0x1B222C, 0.32f);
constexpr Color kTextShadow{0.0f, 0.0f, 0.0f, 0.45f};

// About 12 % of the screen's height for the main buttons, a little less for the others.
constexpr float kLargeButton = 150.0f;
constexpr float kButton = 130.0f;
constexpr float kSmallButton = 116.0f;
constexpr float kIconFraction = 0.56f;

// The stick's ring is as wide as the stick's reach (150 units each way).
constexpr float kRingSize = 300.0f;
constexpr float kKnobSize = 120.0f;
}  // namespace HudStyle
