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
    // 24 units keeps one tile's build to a few milliseconds in a dense city, so that a builder
    // thread finishes it well within the frames it is given.
    float tileSize = 24.0f;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    float minRegionSize = 2.0f;
    float mergeRegionSize = 5.0f;

    // Tiles whose square comes within buildRadius of the focus are built; beyond dropRadius they go.
    float buildRadius = 150.0f;
    float dropRadius = 230.0f;
    // Streaming sends the nearest missing tile to the builder threads once every framesPerTile
    // frames, and the tile comes into use exactly handOverFrames frames after it was sent (the
    // frame then waits for it if the builders are late). So the mesh grows on the same frames
    // however fast the machine or the threads are, and the same game plays out the same way.
    // A tile every 12 frames brings the main scene's 40 tiles nearest Dizor (out to some 80
    // units, past where enemies are placed) in ten seconds and keeps ahead of him running; two
    // seconds between sending and use
    // leave three builder threads time to spare even headless, where frames run many times
    // faster than real time.
    int framesPerTile = 12;
    int handOverFrames = 120;
    // Tiles within readyRadius of the focus are in use before a loading scene's first frame, and
    // again at once whenever the focus finds no tile under it (a jump across the world), built by
    // the builder threads side by side; the rest of the time streaming alone keeps ahead. 0 leaves
    // everything to streaming.
    float readyRadius = 0.0f;
    // Threads that run Recast; with none, the frame thread builds each tile when it is due. By
    // default two fewer than the machine has, between two and six: a headless run plays many
    // times faster than real time, and its start asks for tiles faster than three builders make
    // them on a busy machine, so that the frame waited for late ones. How many there are changes
    // no tile and no frame a tile comes into use.
    int buildThreads = DefaultBuildThreads();

    static int DefaultBuildThreads();

    int maxAgents = 256;
    float maxAgentRadius = 2.0f;

    // A fingerprint of the values that change what a tile holds.
    uint64_t BuildHash() const;
};
