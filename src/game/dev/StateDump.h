#pragma once

#include <string>
#include <vector>

#include "game/dev/ControlSpot.h"

class Scene;

// What a player could see, as JSON: the frame and clock, Dizor (position, heading, health, dead,
// rag doll, on the ground, the kind and level of his vehicle and arm), the game camera, the HUD's
// layout and visible controls, the living enemies, corpses and registered Things, the lock-on
// sight, the vehicles and the tank shells in flight, the coins (true and shown), and every
// touchable control with the window point that taps it. Absent parts are null or empty.
class StateDump {
public:
    static std::string ToJson(const Scene& scene);
    // Every touchable control on screen, in the order the dump lists them.
    static std::vector<ControlSpot> ControlSpots(const Scene& scene);
    // False (and a log line) when the file cannot be written.
    static bool Write(const Scene& scene, const std::string& path);
};
