#pragma once

#include "game/core/SingletonComponent.h"

class Text;

// Dizor's health on the HUD, and its regeneration.
class HPManager : public SingletonComponent<HPManager> {
public:
    Ref<Text> HpText;

    void Update() override;
};
