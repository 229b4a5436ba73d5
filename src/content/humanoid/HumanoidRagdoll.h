#pragma once

#include "physics/Ragdoll.h"

// The sizes of a humanoid rag doll's pieces, by bone; the defaults fit Dizor. Masses are in kilograms
// and scale the whole body together.
struct HumanoidRagdollShape {
    Vec3 pelvis = Vec3(0.33f, 0.2f, 0.21f);
    Vec3 belly = Vec3(0.34f, 0.18f, 0.21f);
    Vec3 chest = Vec3(0.42f, 0.24f, 0.24f);
    float head = 0.14f;
    float upperArm = 0.06f, forearm = 0.05f;
    // The forearm's capsule reaches down past the wrist to take the hand in (negative: down its y).
    float forearmLength = -0.37f;
    float thigh = 0.08f, shin = 0.065f;
    Vec3 foot = Vec3(0.11f, 0.08f, 0.26f);
    float footLength = -0.08f;
    float mass = 1.0f;

    // Every size (and the mass by its cube) times `s`.
    HumanoidRagdollShape Scaled(float s) const;
};

// Heavier in the middle, so that the limbs trail the trunk; joints loose at the shoulders and hips,
// tight along the spine and at the elbows and knees. Names are the humanoid rig's.
RagdollDescription HumanoidRagdoll(const HumanoidRagdollShape& shape);
