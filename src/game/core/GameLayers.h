#pragma once

// The game's own object layers, next to the engine's built-in ones. The engine knows them only
// once RegisterGameLayers has given them their names, which the content registry does at start.
namespace GameLayers {
constexpr int Wall = 8;
constexpr int Player = 9;
constexpr int Enemy = 10;
constexpr int Item = 11;
constexpr int Vehicle = 12;
constexpr int Ragdoll = 13;
constexpr int Ground = 14;
}  // namespace GameLayers

// Names the game's layers; calling it again changes nothing.
void RegisterGameLayers();
