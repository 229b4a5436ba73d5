#pragma once

#include "ui/Sprite.h"

// The HUD's own pictures that the toolkit's shapes do not cover, drawn white on first use (the
// image's colour tints them) and shared by every image that shows them.
class HudIcons {
public:
    static const Sprite& Fire();
    static const Sprite& Throw();
    static const Sprite& Stop();
    static const Sprite& TankFire();
    // A thin frame with heavier corner brackets, drawn sliced so the brackets keep their size
    // at any sight size.
    static const Sprite& SightFrame();
    // The scope's dark surround with a round view in the middle, for a 16:9 screen.
    static const Sprite& ScopeSurround();
    // The scope's cross hairs, square.
    static const Sprite& ScopeReticle();
};
