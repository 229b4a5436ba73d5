#pragma once

#include <optional>

#include "game/dev/ControlSpot.h"

class Scene;

// The area that turns the camera has no button of its own to point at: "View" is a point on it
// that nothing else covers, where a finger can go down and drag the view round.
namespace ViewArea {
std::optional<ControlSpot> Spot(const Scene& scene);
}
