#pragma once

#include "math/Vec3.h"

class Transform;
class Vehicle;

// Where a vehicle the shop brings comes down: turned as Dizor faces, its whole body clear of him
// by a stride, ahead of him if there is room there, else at his right, his left or behind him,
// never inside a building. Where every side is walled in it stays ahead, for its footing to refuse.
class VehicleDrop {
public:
    // Dizor's own half width and the gap left between him and the vehicle's nearest face.
    static constexpr float kDizorRadius = 0.5f;
    static constexpr float kGap = 1.0f;

    // Moves a freshly made vehicle beside Dizor, `lift` above his feet.
    static void Place(Vehicle& vehicle, const Transform& dizor, float lift);
};
