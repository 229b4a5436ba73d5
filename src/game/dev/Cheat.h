#pragma once

#include "game/core/SingletonComponent.h"

class Toggle;

// The hidden developer panel: a million coins, a jump between the origin and a far point, a wipe
// of the stored progress, and the advertisement switch.
class Cheat : public SingletonComponent<Cheat> {
public:
    static constexpr float kWarpNear = 10.0f;
    bool AdEnable = true;
    Ref<Toggle> AdToggle;

    void TapMoneyMax();
    void Warp();
    void ResetData();
    // The toggle on means advertisements off.
    void ChangeAdEnable();
};
