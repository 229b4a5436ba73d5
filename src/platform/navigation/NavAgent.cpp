/*
 * Ties a scene object to one agent of the navigation crowd. BeforeCrowdStep passes outside moves
 * and changed parameters to the crowd, and AfterCrowdStep ends finished paths, copies the
 * simulated position back and turns the object. PlaceObject records what it wrote in lastWritten,
 * and a gap from that value means something else moved the object. crowdId is the agent's slot, or
 * -1 when it has none.
 */
#include "navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "navigation/NavMesh.h"
#include "scene/Log.h"
#include "scene/Scene.h"

namespace {
// Moves of the object smaller than this are our own writes coming back through float rounding.
constexpr float ExternalMove2 = 1e-6f;
}  // namespace

NavAgentParams NavAgent::Params() const {
    return {radius, height, speed, acceleration, avoidance};
}

// The speed from which the agent's acceleration still stops it at the stopping distance.
float NavAgent::BrakingSpeed(const NavCrowd& crowd) const {
    const std::optional<float> left = crowd.DistanceToPathEnd(crowdId);
    // The path's end is not known yet, so there is nothing to brake for.
    if (!left) return speed;
    const float room = std::max(0.0f, *left - std::max(stoppingDistance, ArriveDistance));
    // Never quite zero, so that an agent short of its goal still creeps the last bit.
    return std::max(std::sqrt(2.0f * acceleration * room), 0.3f);
}

NavCrowd* NavAgent::Crowd() const {
    return mesh ? mesh->Crowd() : nullptr;
}

void NavAgent::OnEnable() {
    // Set before Join, which reaches the crowd through it.
    mesh = &scene().GetSystem<NavMesh>();
    mesh->AddAgent(*this);
    Join(transform().position() - Vec3(0, baseOffset, 0));
}

void NavAgent::OnDisable() {
    Leave();
    // Enabling again therefore does not resume the old path, while a plain Leave and Join does.
    following = false;
    if (mesh) mesh->RemoveAgent(*this);
}

bool NavAgent::Join(const Vec3& at) {
    NavCrowd* crowd = Crowd();
    if (!crowd) return false;
    sentParams = Params();
    crowdId = crowd->Add(at, sentParams);
    if (crowdId < 0) {
        Log::Warning("Navigation: the crowd is full; ", name(), " stands still");
        return false;
    }
    // The agent keeps its slot here although it is off the mesh; BeforeCrowdStep frees it and
    // tries again.
    if (!crowd->OnMesh(crowdId)) return false;
    PlaceObject(crowd->Position(crowdId));
    // A new slot knows nothing of the old route, so the destination is requested afresh.
    if (following && !crowd->RequestMove(crowdId, target)) following = false;
    return true;
}

void NavAgent::Leave() {
    if (NavCrowd* crowd = Crowd(); crowd && crowdId >= 0) crowd->Remove(crowdId);
    crowdId = -1;
}

void NavAgent::PlaceObject(const Vec3& onMesh) {
    const Vec3 p = onMesh + Vec3(0, baseOffset, 0);
    if ((transform().position() - p).SqrMagnitude() > 0.0f) transform().SetPosition(p);
    // Read back from the transform, so that rounding inside it does not look like an outside move.
    lastWritten = transform().position();
}

bool NavAgent::SetDestination(const Vec3& destinationPoint) {
    NavCrowd* crowd = Crowd();
    if (!isActiveAndEnabled() || !crowd || !crowd->OnMesh(crowdId)) return false;
    if (!crowd->RequestMove(crowdId, destinationPoint)) return false;
    target = destinationPoint;
    following = true;
    return true;
}

Vec3 NavAgent::velocity() const {
    NavCrowd* crowd = Crowd();
    return crowd && crowdId >= 0 ? crowd->Velocity(crowdId) : Vec3::zero();
}

void NavAgent::SetVelocity(const Vec3& v) {
    NavCrowd* crowd = Crowd();
    if (!crowd || crowdId < 0) return;
    crowd->SetVelocity(crowdId, v);
    // Keeps the braking and arrival checks off a velocity set by hand.
    following = false;
}

bool NavAgent::hasPath() const {
    return following && isOnNavMesh();
}

void NavAgent::ResetPath() {
    if (NavCrowd* crowd = Crowd(); crowd && crowdId >= 0) crowd->ResetMove(crowdId);
    following = false;
}

bool NavAgent::Warp(const Vec3& position) {
    NavCrowd* crowd = Crowd();
    // Tested before Leave, so a refused warp leaves the agent in its place.
    if (!isActiveAndEnabled() || !crowd || !crowd->CanPlace(position)) return false;
    Leave();
    return Join(position);
}

bool NavAgent::isOnNavMesh() const {
    NavCrowd* crowd = Crowd();
    return crowd && crowd->OnMesh(crowdId);
}

void NavAgent::BeforeCrowdStep() {
    NavCrowd* crowd = Crowd();
    if (!crowd) return;
    const Vec3 standing = transform().position();
    const bool movedFromOutside = (standing - lastWritten).SqrMagnitude() > ExternalMove2;
    // Off the mesh (no tile yet, or its tile went away) the agent keeps trying where it stands.
    if (crowdId < 0 || !crowd->OnMesh(crowdId) || movedFromOutside) {
        Leave();
        Join(standing - Vec3(0, baseOffset, 0));
        // Join has just sent the current parameters; braking is worked out again on the next step.
        return;
    }
    NavAgentParams p = Params();
    // Only the copy is slowed; the public speed stays as the owner set it.
    if (autoBraking && following) p.speed = std::min(p.speed, BrakingSpeed(*crowd));
    if (p == sentParams) return;
    crowd->SetParams(crowdId, p);
    sentParams = p;
}

void NavAgent::AfterCrowdStep(float dt) {
    NavCrowd* crowd = Crowd();
    if (!crowd || !crowd->OnMesh(crowdId)) return;
    // Uses the same distance as BrakingSpeed, so the agent slows towards the point where its path
    // ends.
    if (following && crowd->AtPathEnd(crowdId, std::max(stoppingDistance, ArriveDistance))) {
        crowd->ResetMove(crowdId);
        following = false;
    }
    PlaceObject(crowd->Position(crowdId));
    Turn(crowd->Velocity(crowdId), dt);
}

void NavAgent::Turn(const Vec3& v, float dt) {
    const Vec3 flat(v.x, 0.0f, v.z);
    // Height is dropped so that slopes do not tilt the object. Below 0.1 units per second the
    // direction is mostly noise, and the facing is kept.
    if (!updateRotation || flat.SqrMagnitude() < 0.01f) return;
    const Quat want = Quat::LookRotation(flat);
    transform().SetRotation(Quat::RotateTowards(transform().rotation(), want, angularSpeed * dt));
}
