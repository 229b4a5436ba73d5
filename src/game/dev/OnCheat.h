#pragma once

#include "scene/Engine.h"

class Cheat;

// The hidden spot: five taps in a row, each within half a second of the one before, open or
// close the developer panel.
class OnCheat : public Component {
public:
    static constexpr int kTaps = 5;
    static constexpr float kPause = 0.5f;
    float Elaplsed = 0.0f;
    int Tapped = 0;
    Ref<Cheat> c;

    void Tap();
    void Update() override;
};
