#pragma once

#include "game/core/SingletonComponent.h"

// The template objects that several parts of the game copy into the scene.
class TemplateManager : public SingletonComponent<TemplateManager> {
public:
    Template InfoText;
    Template TakeImage;
    Template SniperTrail;
    Template TankAmmo;
    Template RocketAmmo;
    Template Blood;
    Template Coin;
    Template DamageText;
};
