#pragma once

#include <cstdint>
#include <memory>

#include "scene/Component.h"

class Mesh;

// Draws the navigation mesh over the world (`--show-navmesh`): the walkable surface as a
// translucent, unlit overlay, refilled whenever tiles are built or dropped.
class NavMeshDebugDrawer : public Component {
public:
    // Process-wide: every navigation mesh made while it is on gets a drawer.
    static void SetShown(bool shown);
    static bool Shown();

    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Mesh> mesh;
    uint64_t drawnVersion = 0;
};
