#pragma once

#include <optional>

#include <memory>

#include "math/Vec3.h"

class dtNavMesh;
class dtCrowd;

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    bool avoidance = true;

    bool operator==(const NavAgentParams&) const = default;
};

// The Detour crowd that steers every enabled agent of a scene. Agents are slots by index.
class NavCrowd {
public:
    NavCrowd(dtNavMesh& mesh, int maxAgents, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places an agent on the mesh nearest to `position`; -1 when the crowd is full. An agent with
    // no mesh near it is kept but stands off the mesh (OnMesh false).
    int Add(const Vec3& position, const NavAgentParams& params);
    void Remove(int id);
    void SetParams(int id, const NavAgentParams& params);
    // Whether some polygon lies near enough to `position` for an agent to be placed there.
    bool CanPlace(const Vec3& position) const;

    bool OnMesh(int id) const;
    // False when no walkable point lies near the target.
    bool RequestMove(int id, const Vec3& target);
    // Steers by hand at `velocity`, from now on (no acceleration), until the next move request.
    void SetVelocity(int id, const Vec3& velocity);
    void ResetMove(int id);
    // True once the agent stands within `distance` of the last corner of its path.
    bool AtPathEnd(int id, float distance) const;
    // How far the agent is, along the ground, from its path's end once that end is in its next
    // corners; nothing while the end is farther along or it has no path.
    std::optional<float> DistanceToPathEnd(int id) const;

    void Update(float dt);
    Vec3 Position(int id) const;
    Vec3 Velocity(int id) const;
    int ActiveCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
