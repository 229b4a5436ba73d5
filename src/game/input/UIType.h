#pragma once

// The nine HUD layouts, one per thing Dizor can hold or drive.
enum class UIType : int {
    NoArm = 0,
    ThrowArm = 1,
    AttackArm = 2,
    FireArm = 3,
    NoAimFireArm = 4,
    Sniper = 5,
    Car = 6,
    Tank = 7,
    AirPlane = 8,
};
