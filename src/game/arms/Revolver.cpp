/*
 * Sets only the revolver's kind and layout; GunArm does the rest.
 */
#include "game/arms/Revolver.h"

void Revolver::Initialize() {
    InitializeAs(ItemType::Revolver, UIType::FireArm);
}
