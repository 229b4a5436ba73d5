#pragma once

#include <optional>

#include "math/Vec3.h"

class Transform;
class Vehicle;

// Dizor and a vehicle side by side, a stride clear of each other.
// Where a vehicle the shop brings comes down: turned as Dizor faces, its whole body clear of him,
// ahead of him if there is room there, else at his right, his left or behind him, never inside a
// building; where every side is walled in it stays ahead, for its footing to refuse.
// Where Dizor stands after getting off: at the vehicle's left, else its right, behind or ahead of
// it, wherever no wall stands.
class VehicleDrop {
public:
    // Dizor's own half width and the gap left between him and the vehicle's nearest face.
    static constexpr float kDizorRadius = 0.5f;
    static constexpr float kGap = 1.0f;

    // Moves a freshly made vehicle beside Dizor, `lift` above his feet.
    static void Place(Vehicle& vehicle, const Transform& dizor, float lift);
    // Where Dizor's feet go beside the vehicle, at the height of its origin; none where every
    // side is walled in.
    static std::optional<Vec3> GetOffPoint(Vehicle& vehicle);
    // Whether a point is within the vehicle's body, seen from above, or nearer to it than Dizor's
    // half width.
    static bool Over(Vehicle& vehicle, const Vec3& point);
};
