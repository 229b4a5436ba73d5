#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "math/Bounds.h"
#include "math/Vec3.h"
#include "navigation/NavMeshSettings.h"
#include "scene/Ref.h"
#include "scene/SceneSystem.h"

class dtNavMesh;
class NavAgent;
class NavCrowd;
class NavGeometrySource;
class SceneObject;

struct NavMeshStats {
    int tilesBuilt = 0;
    int tilesLoaded = 0;
    int tilesDropped = 0;
    double buildSeconds = 0.0;
    // Time the frame thread spent on tiles the builders had not finished when due.
    double waitSeconds = 0.0;
    double longestWaitSeconds = 0.0;
    // Times the ready ring had to be made at once: a scene's start, a jump across the world.
    int readyRings = 0;
};

// The walkable surface of a scene as Detour tiles, made with Recast from the scene's static
// geometry. The world is too large to build at once, so tiles are made around a focus (the
// player) nearest first and dropped once far behind. The frame thread copies a tile's triangles
// out of the scene, builder threads run Recast, and the finished tile joins the Detour mesh at
// the end of a frame set by the settings, never sooner, so queries and agents see only whole
// tiles, the same ones on the same frames on any machine. The crowd that moves every NavAgent
// lives here too.
class NavMesh : public SceneSystem {
public:
    explicit NavMesh(Scene& scene);
    ~NavMesh() override;

    // Before the animation system, so that animators, cameras and labels see where agents went.
    int Order() const override { return -100; }
    void OnAnimationPass(Scene& scene, float dt) override;
    void OnLateFrame(Scene& scene) override;
    // A loading scene's ready ring around the focus is built before its first frame.
    void OnLoaded(Scene& scene) override;
    void OnSceneClosing(Scene& scene) override;

    // Starts over with new settings: every tile goes; agents rejoin as the tiles return.
    void Configure(const NavMeshSettings& settings);
    const NavMeshSettings& settings() const;
    // Where tiles get their triangles. By default the scene's static colliders.
    void SetSource(std::unique_ptr<NavGeometrySource> source);
    NavGeometrySource* source() const;

    // Tiles follow this object; without one (or once it is gone) the focus point stays.
    void SetFocus(SceneObject* object);
    void SetFocusPoint(const Vec3& point);
    void ClearFocus();
    std::optional<Vec3> focus() const;

    // Reuses and extends the tiles saved in `path` while `key` (e.g. the world's seed) and the
    // build settings match; otherwise the file is started anew. False when it cannot be used.
    bool UseTileFile(const std::string& path, uint64_t key);

    // Adds, at once and on this thread, the missing tiles within `radius` of `point`, nearest
    // first, at most `maxTiles` of them when it is positive; returns how many were added.
    int BuildAround(const Vec3& point, float radius);
    // One frame's streaming around `point`: drops far tiles, sends the nearest missing one to the
    // builders when its turn has come, and adds the tiles due this frame (waiting for any that
    // is late). Returns how many were added.
    int Stream(const Vec3& point);
    // Tiles sent to the builders and not yet in use.
    int TilesInFlight() const;
    // Blocks until the builders have finished every tile sent (they still come into use only
    // when due).
    void WaitForBuilds();
    // For tests: runs on the building thread before each tile's build. Tiles in flight are
    // dropped.
    void SetBuildHook(std::function<void(int tileX, int tileY)> hook);
    // Tiles touching `area` are rebuilt from the source when next wanted.
    void Invalidate(const Bounds& area);
    // True once every tile within the build radius of `point` is in use.
    bool IsComplete(const Vec3& point) const;

    bool HasTileAt(const Vec3& point) const;
    // Tiles holding polygons (empty tiles are remembered but not counted).
    int TileCount() const;
    const NavMeshStats& stats() const;
    // Changes whenever tiles come or go, so that a debug view knows to rebuild.
    uint64_t version() const;

    // The nearest point on the mesh within `maxDistance` of `point`, over all areas, or nothing.
    std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance) const;

    const dtNavMesh* Detour() const;
    NavCrowd* Crowd();
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
