#pragma once

#include "game/arms/Arm.h"

// A swung club: its blow hurts every locked enemy.
class GolfClub : public Arm {
public:
    void Awake() override;
    void Initialize() override;
    void Tick() override;
};
