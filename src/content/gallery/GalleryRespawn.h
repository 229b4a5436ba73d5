#pragma once

#include "scene/Engine.h"

// Copies a one-shot effect (a burst of blood) at its object again and again, so that it can be
// looked at whenever one comes: the first copy after `firstAfter` seconds, then every `period`.
class GalleryRespawn : public Component {
public:
    Template effect;
    float firstAfter = 0.8f;
    float period = 1.0f;

    void Update() override;
    int copies() const { return count; }

private:
    float elapsed = 0.0f;
    int count = 0;
};
