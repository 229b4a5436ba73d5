#pragma once

#include <string>

// One item kind's statistics at one level. Price is what the next level costs.
struct Item {
    std::string DefaultName;
    int Level = 0;
    float Price = 0;
    float Power = 0;
    float LockOn = 0;
    float Range = 0;
    float AimX = 0;
    float AimY = 0;
    float Interval = 0;
    float VehiclePower = 0;
};
