#include "render/ShadowCasterCache.h"

#include <cmath>

#include "render/Renderer.h"
#include "scene/Transform.h"

namespace {
bool SamePlace(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(a.m[c][r] - b.m[c][r]) > 1e-4f) return false;
    return true;
}

// Casters unseen this long are forgotten (a cell given back, a far object); the kept ones never are.
constexpr uint64_t kForgetFrames = 600;
}  // namespace

ShadowCasterCache::Split ShadowCasterCache::Sort(const std::vector<const Renderer*>& casters, uint64_t frame,
                                                 bool regionChanged) {
    Split out;
    bool keptMoved = false;
    bool newcomer = false;
    size_t keptSeen = 0;
    for (const Renderer* r : casters) {
        const Mesh* mesh = r->MeshToDraw();
        const uint64_t pose = r->transform().version();
        auto [it, added] = seen.try_emplace(r->LivenessCell().get());
        Seen& s = it->second;
        if (added) {
            s.cell = r->LivenessCell();
            s.pose = pose;
            s.world = r->transform().localToWorldMatrix();
            s.mesh = mesh;
            s.meshVersion = mesh->version();
            s.skinned = r->BonePalette() != nullptr;
            s.moving = s.skinned;
        } else {
            // A mesh swapped for another where the object stands is a change of detail level: nearly
            // the same shadow, so it waits for the gathered redraw. A mesh bent in place moves.
            const bool swapped = s.mesh != mesh;
            bool moved = false;
            if (s.pose != pose) {
                // Measured from where it stood when last drawn, so a slow creep still adds up.
                const Mat4& world = r->transform().localToWorldMatrix();
                moved = !SamePlace(world, s.world);
                if (moved) s.world = world;
            }
            if (moved || (!swapped && s.meshVersion != mesh->version())) {
                keptMoved = keptMoved || s.kept;
                s.moving = true;
                s.lastMoved = frame;
            } else if (swapped) {
                newcomer = true;
            }
            s.pose = pose;
            s.mesh = mesh;
            s.meshVersion = mesh->version();
        }
        s.lastFrame = frame;
        if (s.moving && !s.skinned && frame - s.lastMoved >= kSettleFrames) s.moving = false;
        if (s.moving) {
            out.moving.push_back(r);
            continue;
        }
        out.still.push_back(r);
        if (s.kept)
            ++keptSeen;
        else
            newcomer = true;
    }
    if ((newcomer || keptSeen != kept) && !waiting) {
        waiting = true;
        waitingSince = frame;
    }
    out.redraw = !valid || regionChanged || keptMoved || (waiting && frame - waitingSince >= kGatherFrames);
    if (out.redraw) {
        for (auto& [cell, s] : seen)
            s.kept = false;
        for (const Renderer* r : out.still)
            seen[r->LivenessCell().get()].kept = true;
        kept = out.still.size();
        valid = true;
        waiting = false;
    } else {
        // Until the map is redrawn the kept casters throw their shadows from it; the newcomers wait.
        out.still.clear();
    }
    if (frame - lastPrune >= kForgetFrames) {
        lastPrune = frame;
        for (auto it = seen.begin(); it != seen.end();) {
            const bool gone = !it->second.cell->alive || frame - it->second.lastFrame > kForgetFrames;
            it = gone && !it->second.kept ? seen.erase(it) : std::next(it);
        }
    }
    return out;
}

void ShadowCasterCache::Forget() {
    valid = false;
}
