#pragma once

#include <vector>

#include "game/city/LodInfo.h"
#include "game/core/UpdateInterval.h"
#include "scene/Engine.h"

class You;

// A detailed city object that shows the one of its variants whose distance lies nearest to the
// player's point of view. It re-evaluates on a randomized period and only switches once the
// distance has changed by 5 units, so neighbouring objects do not flicker or switch together.
class Lod : public Component {
public:
    std::vector<LodInfo> Lods;
    UpdateInterval ui{0.3f, 0.0f};
    float BeforeDistance = 99999.0f;

    void Start() override;
    void Update() override;
    void UpdateLod(float d);
    // Shows the variant for the present distance at once, whatever the period: a cell that comes
    // into view must not show a variant chosen for where the player stood before.
    void ChooseNow();

private:
    void Show(float d);
    float DistanceFrom(const You& you) const;
};
