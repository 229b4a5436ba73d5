#pragma once

#include <vector>

#include "content/city/CityPlan.h"
#include "scene/Engine.h"

// The solid city around the player: buildings and houses as static boxes on the "Wall" layer,
// the streets, pavements and beaches as walkable ground. Blocks are made solid when the player's
// point of view comes within `radius`, and given back once it is beyond `releaseRadius`, so that
// a run across the city leaves as many colliders behind as it started with. Nothing of the game
// rests that far out: arms and vehicles go 100 units from Dizor, enemies 70, and the navigation
// tiles built on these colliders are dropped well inside that ring. They do not depend on what is
// drawn, so the low-detail setting changes nothing underfoot. While the player moves on, the blocks
// coming into reach at its edge, 160 units away or more, are made one a frame, nearest first: the
// colliders of a whole row entering the physics world at once held up a frame by a millisecond.
// A jump (nothing solid underfoot) makes them all at once.
class CityColliders : public Component {
public:
    float radius = 260.0f;
    float releaseRadius = 480.0f;

    void Setup(const CityPlan& plan);
    void Start() override;
    void Update() override;
    // Makes every block within `radius` of `point` solid, and gives back those beyond `releaseRadius`.
    void BuildAround(const Vec3& point);
    // Blocks waiting to be made solid, one a frame.
    int queuedBlocks() const { return static_cast<int>(queue.size()); }
    int solidBlocks() const { return static_cast<int>(built.size()); }

private:
    struct Built {
        int index;
        Ref<SceneObject> root;
    };
    // The blocks whose squares lie within `reach` of `point` on both axes, as a range of block
    // indices on each.
    struct Span {
        int x0, x1, z0, z1;
        bool Holds(int bx, int bz) const { return bx >= x0 && bx <= x1 && bz >= z0 && bz <= z1; }
    };
    Span Around(const Vec3& point, float reach) const;
    int IndexUnder(const Vec3& point) const;
    void Release(const Vec3& point);
    // The blocks within `radius` of `point` not solid yet, row by row.
    std::vector<int> Unbuilt(const Vec3& point) const;
    void Queue(const Vec3& point);
    void Build(int index);
    SceneObject* BuildBlock(const BlockPlan& block);

    const CityPlan* plan = nullptr;
    // Per block: 1 while it is solid (or is sea, which has nothing to be).
    std::vector<char> solid;
    std::vector<Built> built;
    // Block indices, nearest the point of view first.
    std::vector<int> queue;
    float timer = 0.0f;
};
