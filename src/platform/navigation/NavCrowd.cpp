/*
 * Wraps a Detour crowd so that callers deal in Vec3, NavAgentParams and integer ids. An agent gets
 * its id from Add, is steered by RequestMove or SetVelocity, moves with the others in Update and
 * is read back through Position and Velocity. Holding an id does not mean standing on the mesh,
 * which is what OnMesh tells.
 */
#include "navigation/NavCrowd.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace {
// Where a destination may be snapped from: near first, then a tall column so that a target
// standing on a roof or in a vehicle still finds the ground below it.
constexpr float NearExtents[3] = {4.0f, 8.0f, 4.0f};
// Detour takes half sizes, so this box reaches 64 above and 64 below the target.
constexpr float FarExtents[3] = {16.0f, 64.0f, 16.0f};

Vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    // Both ranges grow with the agent: a radius of 0.5 gives 6 here and 15 for path optimization.
    d.collisionQueryRange = p.radius * 12.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Without these flags the agent neither steers around its neighbours nor keeps apart from
    // them, and separationWeight has no effect.
    if (p.avoidance) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Slot 0 is the avoidance setup that the constructor adjusts.
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    return d;
}
}  // namespace

struct NavCrowd::Impl {
    dtCrowd* crowd = nullptr;

    // Detour also returns slots that are not in use, so a non-null agent may still be inactive.
    const dtCrowdAgent* Agent(int id) const { return id >= 0 ? crowd->getAgent(id) : nullptr; }
    dtCrowdAgent* EditableAgent(int id) { return id >= 0 ? crowd->getEditableAgent(id) : nullptr; }
    bool Nearest(const Vec3& p, const float* extents, dtPolyRef& ref, float* out) const {
        const float pos[3] = {p.x, p.y, p.z};
        ref = 0;
        crowd->getNavMeshQuery()->findNearestPoly(pos, extents, crowd->getFilter(0), &ref, out);
        // The query can succeed without finding a polygon, so the reference is tested and not the
        // status.
        return ref != 0;
    }
};

NavCrowd::NavCrowd(dtNavMesh& mesh, int maxAgents, float maxAgentRadius) : impl(std::make_unique<Impl>()) {
    impl->crowd = dtAllocCrowd();
    impl->crowd->init(maxAgents, maxAgentRadius, &mesh);
    // The getter gives read-only access, so a copy is changed and stored back.
    dtObstacleAvoidanceParams avoid = *impl->crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    impl->crowd->setObstacleAvoidanceParams(0, &avoid);
}

NavCrowd::~NavCrowd() {
    // Impl holds a plain pointer, so destroying it would not free the crowd.
    dtFreeCrowd(impl->crowd);
}

int NavCrowd::Add(const Vec3& position, const NavAgentParams& params) {
    const float pos[3] = {position.x, position.y, position.z};
    const dtCrowdAgentParams p = ToDetour(params);
    // Detour returns -1 when no slot is free. With no polygon near the position it still hands out
    // a slot, but OnMesh is false for it.
    return impl->crowd->addAgent(pos, &p);
}

void NavCrowd::Remove(int id) {
    if (id >= 0) impl->crowd->removeAgent(id);
}

void NavCrowd::SetParams(int id, const NavAgentParams& params) {
    if (id < 0) return;
    const dtCrowdAgentParams p = ToDetour(params);
    impl->crowd->updateAgentParameters(id, &p);
}

bool NavCrowd::CanPlace(const Vec3& position) const {
    dtPolyRef ref = 0;
    float at[3];
    // Searches the same box that Detour uses when adding an agent, so the answer foretells whether
    // Add would land on the mesh.
    return impl->Nearest(position, impl->crowd->getQueryHalfExtents(), ref, at);
}

bool NavCrowd::OnMesh(int id) const {
    const dtCrowdAgent* a = impl->Agent(id);
    return a && a->active && a->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::RequestMove(int id, const Vec3& target) {
    dtPolyRef ref = 0;
    float at[3];
    // The wide search runs only when the near one finds nothing, so a close point is preferred.
    // `at` receives the snapped point.
    if (!impl->Nearest(target, NearExtents, ref, at) && !impl->Nearest(target, FarExtents, ref, at))
        return false;
    return impl->crowd->requestMoveTarget(id, ref, at);
}

void NavCrowd::SetVelocity(int id, const Vec3& velocity) {
    dtCrowdAgent* a = impl->EditableAgent(id);
    if (!a) return;
    const float v[3] = {velocity.x, velocity.y, velocity.z};
    impl->crowd->requestMoveVelocity(id, v);
    // The request alone would let the agent accelerate towards v; writing the current, adjusted
    // and desired velocities makes it take effect at once.
    dtVcopy(a->vel, v);
    dtVcopy(a->nvel, v);
    dtVcopy(a->dvel, v);
}

void NavCrowd::ResetMove(int id) {
    if (id >= 0) impl->crowd->resetMoveTarget(id);
}

bool NavCrowd::AtPathEnd(int id, float distance) const {
    const dtCrowdAgent* a = impl->Agent(id);
    if (!a || a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners == 0) return false;
    const int last = a->ncorners - 1;
    // Detour keeps only the next few corners. Until the last one carries the end flag, the path
    // goes on beyond it and the agent cannot have arrived.
    if (!(a->cornerFlags[last] & DT_STRAIGHTPATH_END)) return false;
    // Corners are packed three floats each, and the distance ignores height.
    return dtVdist2D(a->npos, &a->cornerVerts[last * 3]) <= distance;
}

std::optional<float> NavCrowd::DistanceToPathEnd(int id) const {
    const dtCrowdAgent* a = impl->Agent(id);
    if (!a || a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners == 0) return std::nullopt;
    const int last = a->ncorners - 1;
    if (!(a->cornerFlags[last] & DT_STRAIGHTPATH_END)) return std::nullopt;
    // Adds the leg to the first corner and those between corners: from the origin through (3, 0,
    // 4) to (3, 0, 10) is 5 + 6 = 11.
    float length = dtVdist2D(a->npos, &a->cornerVerts[0]);
    for (int c = 1; c < a->ncorners; ++c)
        length += dtVdist2D(&a->cornerVerts[(c - 1) * 3], &a->cornerVerts[c * 3]);
    return length;
}

void NavCrowd::Update(float dt) {
    if (dt > 0.0f) impl->crowd->update(dt, nullptr);
}

Vec3 NavCrowd::Position(int id) const {
    const dtCrowdAgent* a = impl->Agent(id);
    // An unknown id reads as the origin, which is also a valid position.
    return a ? ToVec(a->npos) : Vec3::zero();
}

Vec3 NavCrowd::Velocity(int id) const {
    const dtCrowdAgent* a = impl->Agent(id);
    return a ? ToVec(a->vel) : Vec3::zero();
}

int NavCrowd::ActiveCount() const {
    int n = 0;
    // The count is the size of the pool, not the number in use, hence the test of each slot.
    for (int i = 0; i < impl->crowd->getAgentCount(); ++i)
        n += impl->crowd->getAgent(i)->active ? 1 : 0;
    return n;
}
