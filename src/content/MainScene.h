#pragma once

#include <optional>

#include "content/GraphicsLevel.h"
#include "math/Vec3.h"

class Scene;

// Where a picture of the city is taken from: position, yaw and pitch in degrees.
struct Viewpoint {
    Vec3 position;
    float yaw = 0.0f;
    float pitch = 0.0f;
};

// The game scene "MainScene": the city around the origin, the sea, the world and container roots,
// the HUD canvas, the templates, the player's point of view and a camera at the origin.
class MainScene {
public:
    static constexpr const char* kName = "MainScene";
    static void Build(Scene& scene);
    // A camera pose for screenshots; it also becomes the city's point of view.
    static void SetViewpoint(std::optional<Viewpoint> viewpoint);
    static const std::optional<Viewpoint>& viewpoint();
    // Every graphics group at one level from the start, for pictures and measurements; none keeps
    // the engine's defaults.
    static void SetGraphics(std::optional<GraphicsLevel> level);
    static const std::optional<GraphicsLevel>& graphics();
};
