#pragma once

#include "scene/Engine.h"

// Tells the player, once a run, that his progress cannot be saved just now (the device's folder
// is read-only or its disk full): he plays on with what was stored, and the store keeps trying.
// Shows its label for a few seconds and hides it again.
class SaveNotice : public Component {
public:
    static constexpr float ShowSeconds = 5.0f;
    Ref<SceneObject> Label;
    float shownFor = 0.0f;

    void Start() override;
    void Update() override;

    // Whether this run has told the player already; a new scene does not tell him again.
    static bool& Told();
};
