/*
 * Gives the city's colours as compile-time constants: single named ones, plus two arrays of
 * alternatives to choose among.
 */
#pragma once

#include <array>

#include "math/Color.h"

// The colours the city is painted with.
namespace CityPalette {
constexpr Color Asphalt = Color::Hex(0x3B3F46);
constexpr Color Pavement = Color::Hex(0xB9B4AA);
constexpr Color Curb = Color::Hex(0xA29D93);
constexpr Color RoadLine = Color::Hex(0xF2E9C9);
constexpr Color Grass = Color::Hex(0x7BC257);
constexpr Color GrassDark = Color::Hex(0x6AAF4A);
constexpr Color Path = Color::Hex(0xD8CCB0);
constexpr Color Sand = Color::Hex(0xE9D8A6);
constexpr Color WetSand = Color::Hex(0xCDB98A);
constexpr Color TreeDark = Color::Hex(0x3E8E41);
constexpr Color TreeLight = Color::Hex(0x5FAE3C);
constexpr Color Trunk = Color::Hex(0x7A5434);
constexpr Color Window = Color::Hex(0x2F4858);
constexpr Color WindowLit = Color::Hex(0xFFE29A);
constexpr Color Roof = Color::Hex(0x6B6E76);
constexpr Color RoofBox = Color::Hex(0x8A8D94);
constexpr Color Metal = Color::Hex(0x5B6068);
constexpr Color LampGlow = Color::Hex(0xFFF3C4);
constexpr Color Wood = Color::Hex(0x9A6B43);
constexpr Color FenceWhite = Color::Hex(0xF4F1EA);
constexpr Color Water = Color::Hex(0x2E86C1);
constexpr Color HouseRoofRed = Color::Hex(0xB5533C);
constexpr Color HouseRoofDark = Color::Hex(0x5A4E4A);
constexpr Color Glass = Color::Hex(0x7FB3C8);
// PlanTowers draws an index below size(), so entries can be added or removed without touching it.
// The draw uses one random number whatever the count, so another length recolours the buildings of
// a given seed but moves none of them: a raw draw of 20 picks entry 2 out of six, entry 6 out of
// seven.
constexpr std::array<Color, 6> Walls = {Color::Hex(0xE8D7B9), Color::Hex(0xD98C6A), Color::Hex(0xA9C1D9),
                                        Color::Hex(0xC9C2E8), Color::Hex(0xF0B75E), Color::Hex(0x9FD3C7)};
constexpr std::array<Color, 5> Awnings = {Color::Hex(0xE74C3C), Color::Hex(0x2E86C1), Color::Hex(0x27AE60),
                                          Color::Hex(0xF39C12), Color::Hex(0x8E44AD)};
}  // namespace CityPalette
