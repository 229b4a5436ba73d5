#pragma once

#include "game/arms/Arm.h"

// A swung blade: its blow hurts every locked enemy, harder and closer than the club.
class Katana : public Arm {
public:
    void Awake() override;
    void Initialize() override;
    void Tick() override;
};
