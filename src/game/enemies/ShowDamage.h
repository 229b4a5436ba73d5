#pragma once

#include "game/core/SingletonComponent.h"

class DamageTextScript;

// Shows a number over a transform for a second (a debugging aid; no hit uses it).
class ShowDamage : public SingletonComponent<ShowDamage> {
public:
    Template t;

    DamageTextScript* Show(const Transform& ShowPos, float value);
};
