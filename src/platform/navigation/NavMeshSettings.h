#pragma once

#include <cstdint>

// How the walkable surface is voxelised and streamed. The build values shape every tile, so a
// saved tile set is only reused when they are unchanged.
struct NavMeshSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 45.0f;
    float tileSize = 32.0f;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    float minRegionSize = 2.0f;
    float mergeRegionSize = 5.0f;

    // Tiles whose square comes within buildRadius of the focus are built; beyond dropRadius they go.
    float buildRadius = 150.0f;
    float dropRadius = 230.0f;
    // Streaming spends about this much of each frame building; one tile is always allowed.
    float frameBudgetMs = 4.0f;

    int maxAgents = 256;
    float maxAgentRadius = 2.0f;

    // A fingerprint of the values that change what a tile holds.
    uint64_t BuildHash() const;
};
