/*
 * Sets up the shark and its swimming behaviour together. Awake and Initialize clear the
 * Initialized flags first, so the setup runs even where a flag was already set.
 */
#include "game/enemies/Shark.h"

#include "game/enemies/SharkBehaviour.h"

void Shark::Awake() {
    Initialized = false;
    Initialize();
}

void Shark::Initialize() {
    if (Initialized) return;
    Enemy::Initialize();
    sharkBehaviour = Ref<SharkBehaviour>(GetComponent<SharkBehaviour>());
    if (sharkBehaviour) {
        sharkBehaviour->Initialized = false;
        sharkBehaviour->Initialize(*this);
    }
    Initialized = true;
}

void Shark::GotDamage() {
    if (sharkBehaviour) sharkBehaviour->currentBehaviour = BehaviourType::ChaseAndFight;
}
