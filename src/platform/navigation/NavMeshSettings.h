#pragma once

#include <cstdint>

// How the walkable surface is voxelised and streamed. The build values shape every tile, so a
// saved tile set is only reused when they are unchanged.
struct NavMeshSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.1f;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 45.0f;
    // 24 units keeps one tile near 4 ms to build in a dense city, so streaming fits a frame budget.
    float tileSize = 24.0f;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    float minRegionSize = 2.0f;
    float mergeRegionSize = 5.0f;

    // Tiles whose square comes within buildRadius of the focus are built; beyond dropRadius they go.
    float buildRadius = 150.0f;
    float dropRadius = 230.0f;
    // Streaming stops before a tile that would overrun this much of a frame; one tile is always built.
    float frameBudgetMs = 4.0f;

    int maxAgents = 256;
    float maxAgentRadius = 2.0f;

    // A fingerprint of the values that change what a tile holds.
    uint64_t BuildHash() const;
};
