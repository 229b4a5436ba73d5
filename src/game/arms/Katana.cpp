/*
 * Runs its set-up from Awake and ticks only once that is done.
 */
#include "game/arms/Katana.h"

void Katana::Awake() {
    Initialized = false;
    Initialize();
}

void Katana::Initialize() {
    InitializeAs(ItemType::Katana, UIType::AttackArm);
}

void Katana::Tick() {
    if (Initialized) Arm::Tick();
}
