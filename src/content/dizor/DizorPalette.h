/*
 * Compile-time colours written as 0xRRGGBB. DizorMeshes bakes them into the vertices of the body
 * parts, so a change here shows in the animated body and the rag doll alike.
 */
#pragma once

#include "math/Color.h"

// The colours Dizor is painted with.
namespace DizorPalette {
constexpr Color Skin = Color::Hex(0xF1C27D);
constexpr Color SkinShade = Color::Hex(0xDDA866);
constexpr Color Jacket = Color::Hex(0xE74C3C);
constexpr Color JacketDark = Color::Hex(0xC0392B);
constexpr Color Shirt = Color::Hex(0xF4F1EA);
constexpr Color Trousers = Color::Hex(0x2C3E50);
constexpr Color Belt = Color::Hex(0x1B2631);
constexpr Color Shoe = Color::Hex(0xFAFAFA);
constexpr Color Sole = Color::Hex(0x9AA3AD);
constexpr Color Hair = Color::Hex(0x3B2A20);
constexpr Color Eye = Color::Hex(0x1E1E24);
}  // namespace DizorPalette
