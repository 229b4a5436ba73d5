/*
 * Sets only the handgun's kind and layout; GunArm does the rest.
 */
#include "game/arms/Handgun.h"

void Handgun::Initialize() {
    InitializeAs(ItemType::Handgun, UIType::FireArm);
}
