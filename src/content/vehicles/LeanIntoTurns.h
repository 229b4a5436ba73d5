#pragma once

#include "scene/Component.h"
#include "scene/Ref.h"

class Transform;
class WheeledVehicleController;

// Leans a two-wheeler's frame (and its rider) into the turn it takes, as far as the turn pulls at
// its speed. Only the look leans: the controller keeps the body upright.
class LeanIntoTurns : public Component {
public:
    Ref<Transform> frame;
    Ref<WheeledVehicleController> car;
    float maxLean = 30.0f;  // degrees

    void Update() override;
    // The lean (degrees, positive toward the right) of a turn at `speed` forward, turning at
    // `yawRate` radians per second about the vehicle's up (positive turning right).
    float LeanFor(float speed, float yawRate) const;

private:
    float lean = 0.0f;
};
