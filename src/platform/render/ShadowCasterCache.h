#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "math/Mat4.h"

struct Liveness;
class Mesh;
class Renderer;

// Tells the casters that stand still from those that move, so that the sun's map of the still ones
// can be kept from frame to frame and only the moving ones drawn anew. A caster moves from the
// first frame its pose or mesh changes (a skinned one always moves) until it has stood still for
// two seconds, so a car that settles on its wheels or stops soon joins the still ones again
// rather than holding the moving map wide open. The kept map is redrawn when a caster
// in it moves (at once: a shadow left behind would show), and when one vanishes or a still one
// comes near (a few frames later, gathered: the city swaps detail levels by the dozen and each
// swap throws nearly the same shadow as before).
class ShadowCasterCache {
public:
    // Frames a vanished or newly come caster may wait before the kept map is redrawn for it.
    static constexpr uint64_t kGatherFrames = 20;
    // Frames a moving caster must stand still before it counts as still again.
    static constexpr uint64_t kSettleFrames = 120;

    struct Split {
        std::vector<const Renderer*> still;   // to draw into the kept map, when `redraw`
        std::vector<const Renderer*> moving;  // to draw every frame
        bool redraw = false;
    };

    // Sorts this frame's casters near enough to throw a shadow into the kept map's region.
    // `regionChanged`: the region itself moved or changed, so everything still is drawn again.
    Split Sort(const std::vector<const Renderer*>& casters, uint64_t frame, bool regionChanged);
    // Forgets the kept map (it was lost or shadows went off): the next Sort redraws.
    void Forget();
    // How many casters the kept map holds.
    size_t keptCount() const { return kept; }

private:
    struct Seen {
        std::shared_ptr<Liveness> cell;  // holds the address so a new object cannot take it
        uint64_t pose = 0;
        Mat4 world;  // where the pose put it: a pose written again unchanged has not moved
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        uint64_t lastFrame = 0;
        uint64_t lastMoved = 0;
        bool skinned = false;
        bool moving = false;
        bool kept = false;
    };

    std::unordered_map<const Liveness*, Seen> seen;
    size_t kept = 0;
    bool valid = false;
    bool waiting = false;
    uint64_t waitingSince = 0;
    uint64_t lastPrune = 0;
};
