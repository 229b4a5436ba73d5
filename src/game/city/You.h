#pragma once

#include <vector>

#include "game/city/Grid.h"
#include "game/core/SingletonComponent.h"
#include "game/core/UpdateInterval.h"

// The player's point of view for the city: a few times a second, and only once it has moved, it
// decides which cells show detail, which show stand-ins and which are dark.
class You : public SingletonComponent<You> {
public:
    static inline std::vector<Ref<Grid>> grid;
    Ref<Grid> currentL1;
    UpdateInterval ui{0.2f, 0.0f};
    Vec3 BeforePos{0.0f, -9999.0f, 0.0f};
    bool lowPerformance = false;
    bool LowPerformance = false;

    void Start() override;
    void Update() override;
    void UpdateGrids(bool low);

private:
    float DistanceTo(const Grid& g) const;
    static float ReleaseDistance(int level);
    Grid* Nearest(const std::vector<Ref<Grid>>& cells) const;
    void NearDetail(bool low);
    void FarLevels(bool low);
    void MiddleRing();
    void Ask(Grid& g, int level);
    void KeepAwake();

    std::vector<Ref<Grid>> largest;
    // The places in `grid` (in its order) of the cells that show something, hold something or
    // have a change under way; every other cell is dark and empty, and asking it for -1 again
    // would change nothing, so an update passes over the thousands of those without touching them.
    std::vector<size_t> awake;
    // The places of the cells this update asked for a level other than -1.
    std::vector<size_t> raised;
    Vec3 here;
};
