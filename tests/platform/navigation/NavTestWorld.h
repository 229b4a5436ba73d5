/*
 * Test scaffolding that wires a scene, its navigation mesh and a triangle source together. Tests
 * add geometry through the source, then build tiles directly or let the frame loop stream them.
 */
#pragma once

#include <memory>

#include "navigation/NavAgent.h"
#include "navigation/NavMesh.h"
#include "navigation/NavTriangleSource.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

// A small real scene with a navigation mesh over boxes handed over as triangles.
inline NavMeshSettings SmallTiles() {
    NavMeshSettings s;
    s.tileSize = 16.0f;
    s.buildRadius = 40.0f;
    s.dropRadius = 70.0f;
    return s;
}

struct NavTestWorld {
    explicit NavTestWorld(const NavMeshSettings& settings = SmallTiles()) : nav(scene.GetSystem<NavMesh>()) {
        Log::SetQuiet(true);
        Time::Reset();
        nav.Configure(settings);
        auto owned = std::make_unique<NavTriangleSource>();
        // Kept before ownership moves to the mesh, so tests can still add boxes; it must not be
        // used after the mesh lets the source go.
        source = owned.get();
        nav.SetSource(std::move(owned));
    }

    // A slab whose top is at y = 0.
    void Floor(float minX, float maxX, float minZ, float maxZ) {
        source->AddBox({(minX + maxX) * 0.5f, -0.5f, (minZ + maxZ) * 0.5f}, {maxX - minX, 1.0f, maxZ - minZ});
    }

    NavAgent& Agent(const Vec3& at, float speed) {
        SceneObject& o = scene.CreateObject("agent");
        o.transform().SetPosition(at);
        NavAgent& a = o.AddComponent<NavAgent>();
        a.speed = speed;
        return a;
    }

    template <class PerFrame>
    void Run(float seconds, PerFrame&& perFrame) {
        // Rounds to whole frames: 4.0f / 60 seconds gives 4 even if the product falls slightly
        // short.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            loop.Step(scene, 1.0f / 60.0f);
            perFrame();
        }
    }
    void Run(float seconds) {
        Run(seconds, [] {});
    }

    // Must stay declared before nav, whose initializer fetches the system from it.
    Scene scene;
    NavMesh& nav;
    NavTriangleSource* source = nullptr;
    FrameLoop loop;
};

inline float FlatDistance(const Vec3& a, const Vec3& b) {
    return Vec3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}
