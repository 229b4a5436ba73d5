/*
 * Sets only the shotgun's kind and layout; GunArm does the rest.
 */
#include "game/arms/ShotGun.h"

void ShotGun::Initialize() {
    InitializeAs(ItemType::ShotGun, UIType::FireArm);
}
