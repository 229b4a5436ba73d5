/*
 * Runs its set-up from Awake and ticks only once that is done.
 */
#include "game/arms/GolfClub.h"

void GolfClub::Awake() {
    Initialized = false;
    Initialize();
}

void GolfClub::Initialize() {
    InitializeAs(ItemType::GolfClub, UIType::AttackArm);
}

void GolfClub::Tick() {
    if (Initialized) Arm::Tick();
}
