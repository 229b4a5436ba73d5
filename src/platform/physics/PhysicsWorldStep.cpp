/*
 * Runs one physics step: what the game changed flows into Bullet, Bullet advances once, and the
 * results flow back to the scene. Vehicles are driven on both sides of the simulation, and
 * contacts are tracked last.
 */
#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"

void PhysicsWorldImpl::Step(float dt) {
    Flush();
    SyncFromScene();
    ApplyPending();
    StepVehicles(dt, true);
    // Zero substeps makes Bullet advance once by exactly dt instead of splitting it into fixed
    // ticks.
    world.stepSimulation(dt, 0, dt);
    WriteBack();
    StepVehicles(dt, false);
    TrackContacts();
}

// Forces and impulses the game gathered since the last step.
void PhysicsWorldImpl::ApplyPending() {
    for (BodyEntry* b : bodyOrder) {
        if (!b->inWorld) continue;
        // Both values are taken before the pending impulses change the velocity or wake the body;
        // WriteBack reads awakeBeforeStep.
        b->preStepVelocity = FromBt(b->rb->getLinearVelocity());
        b->awakeBeforeStep = b->rb->isActive();
        RigidBody::Pending& p = b->body->pending;
        if (!p.any) continue;
        if (b->Dynamic()) {
            b->rb->applyCentralForce(ToBt(p.force));
            b->rb->applyTorque(ToBt(p.torque));
            b->rb->applyCentralImpulse(ToBt(p.impulse));
            b->rb->applyTorqueImpulse(ToBt(p.angularImpulse));
            btVector3 dw = ToBt(p.angularVelocityChange) * b->rb->getAngularFactor();
            b->rb->setAngularVelocity(b->rb->getAngularVelocity() + dw);
            b->rb->activate(true);
        }
        p = {};
    }
}

void PhysicsWorldImpl::StepVehicles(float dt, bool before) {
    vehicles.ForEach([dt, before](VehicleEntry& v) {
        if (!v.vehicle) return;
        if (before)
            v.controller->BeforeStep(v, dt);
        else
            v.controller->AfterStep(v, dt);
    });
}
