#pragma once

#include <string>

class Scene;

// What a player could see, as JSON: the frame and clock, Dizor (position, heading, health, dead,
// rag doll, on the ground, his vehicle and arm), the game camera, the HUD's layout and visible
// controls, and the coins. Absent parts are null.
class StateDump {
public:
    static std::string ToJson(const Scene& scene);
    // False (and a log line) when the file cannot be written.
    static bool Write(const Scene& scene, const std::string& path);
};
