/*
 * Ties a component's enable, disable and destroy calls to its registration in the scene's physics
 * world. The template bodies stay in this one place and are instantiated for each registered kind.
 */
#include "physics/PhysicsMember.h"

#include "physics/Collider.h"
#include "physics/ConeTwistJoint.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"
#include "scene/Scene.h"

template <class Self, class Entry>
void PhysicsMember<Self, Entry>::OnEnable() {
    // The cast to Self selects the Add overload for that kind.
    scene().template GetSystem<PhysicsWorld>().Add(static_cast<Self&>(*this));
}

template <class Self, class Entry>
void PhysicsMember<Self, Entry>::OnDisable() {
    if (world) world->Remove(static_cast<Self&>(*this));
}

template <class Self, class Entry>
void PhysicsMember<Self, Entry>::OnDestroy() {
    if (world) world->Remove(static_cast<Self&>(*this));
}

// A further kind of member needs its own line here, or its three methods fail to link.
template class PhysicsMember<Collider, ColliderEntry>;
template class PhysicsMember<RigidBody, BodyEntry>;
template class PhysicsMember<ConeTwistJoint, JointEntry>;
template class PhysicsMember<WheeledVehicleController, VehicleEntry>;
