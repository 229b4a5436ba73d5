#pragma once

#include "scene/Engine.h"

// On an enemy's animated model. The model is put away for the shared body as soon as the enemy
// slows to a walk, which can be in the middle of its hit or attack: the state's exit is never told,
// and an enemy still "in its hit" would never strike again. So when the model is hidden during
// one of those, the flags are cleared and the animator starts over from moving, as it would after
// the state's end.
class OwnBodyReset : public Component {
public:
    void OnDisable() override;
};
