#pragma once

#include <array>
#include <string>

// Registers every scene, template and resource the content builds.
void RegisterContent();
// The scene the program opens when none is named.
std::string DefaultSceneName();
// Puts the main scene's camera (and the city's point of view) at x, y, z, yaw, pitch.
void PlaceMainCamera(const std::array<float, 5>& pose);
