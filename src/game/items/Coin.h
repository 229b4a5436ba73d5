#pragma once

#include "scene/Engine.h"

class Text;

// An award in flight: "+N" on the HUD that speeds up toward the coin counter and adds its amount
// only when it arrives.
class Coin : public Component {
public:
    Ref<Text> CoinText;
    int value = 0;

    void Initialize(int _value, const Vec3& FirstPos);
    // The award steps every coin drop follows: copy the template, start at the screen point of
    // `worldPos`, put it under the HUD canvas. None when the scene lacks the template or canvas.
    static Coin* Drop(Scene& scene, int _value, const Vec3& worldPos);

private:
    Routine Move();
};
