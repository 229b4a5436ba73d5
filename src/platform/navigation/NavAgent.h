#pragma once

#include "math/Vec3.h"
#include "navigation/NavCrowd.h"
#include "scene/Component.h"

class NavMesh;

// Moves its scene object over the scene's NavMesh as a member of the Detour crowd, standing on
// the mesh surface. Disabled, it leaves the crowd and the object stays where it is; enabled
// again, it joins where the object stands. Moving the object from outside moves the agent too.
class NavAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    // Degrees per second at which the object turns to face where it walks.
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // Height of the object's origin above the mesh surface.
    float baseOffset = 0.0f;
    bool updateRotation = true;
    // Slows down in time to stop stoppingDistance short of the destination, rather than braking
    // only on arrival and running on past it.
    bool autoBraking = true;
    bool avoidance = true;

    // False (and nothing changes) when the agent is disabled, off the mesh, or no walkable
    // point lies near `target`.
    bool SetDestination(const Vec3& target);
    const Vec3& destination() const { return target; }
    Vec3 velocity() const;
    // Moves the agent by hand at `v` from now on, ending its path; zero holds it still. The next
    // SetDestination hands it back to path following.
    void SetVelocity(const Vec3& v);
    // True from a successful SetDestination until the agent arrives or the path is dropped.
    bool hasPath() const;
    // Drops the path; the agent brakes to a stop.
    void ResetPath();
    // Puts the agent (and its object) on the mesh nearest `position`, keeping its destination.
    bool Warp(const Vec3& position);
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    static constexpr float ArriveDistance = 0.1f;

    void BeforeCrowdStep();
    void AfterCrowdStep(float dt);
    void ForgetCrowd() { crowdId = -1; }

    NavAgentParams Params() const;
    float BrakingSpeed(const NavCrowd& crowd) const;
    NavCrowd* Crowd() const;
    bool Join(const Vec3& at);
    void Leave();
    void PlaceObject(const Vec3& onMesh);
    void Turn(const Vec3& velocity, float dt);

    NavMesh* mesh = nullptr;
    int crowdId = -1;
    NavAgentParams sentParams;
    Vec3 target;
    Vec3 lastWritten;
    bool following = false;
};
