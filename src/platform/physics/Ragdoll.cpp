/*
 * Turns named bones in a scene hierarchy into bodies linked by joints. For each bone, Build works
 * out a reach vector along one local axis, and the collider's centre and the joint's axis come
 * from it, as does the length of a box or capsule. A bone is jointed only if its parent already
 * has a body, which is why parents must be listed first; otherwise it is still built and counted,
 * but hangs free.
 */
#include "physics/Ragdoll.h"

#include <cmath>

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/ConeTwistJoint.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "scene/SceneObject.h"

namespace {
int DominantAxis(const Vec3& v) {
    Vec3 a(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
    if (a.x >= a.y && a.x >= a.z) return 0;
    return a.y >= a.z ? 1 : 2;
}

// The bone's extent in its own space: from its origin to the tip, along the nearest local axis.
Vec3 ReachOf(SceneObject& bone, SceneObject* tip, float length) {
    // A tip that was named but not found ends up here too.
    if (!tip) return Vec3(0, length, 0);
    Vec3 local = bone.transform().InverseTransformPoint(tip->transform().position());
    Vec3 reach;
    int axis = DominantAxis(local);
    // Keeps the sign: a tip at (0.1, -0.4, 0.2) gives (0, -0.4, 0), which puts the collider's
    // centre at (0, -0.2, 0).
    reach[axis] = local[axis];
    return reach;
}

void AddCollider(SceneObject& bone, const RagdollBone& desc, const Vec3& reach) {
    float len = reach.Magnitude();
    switch (desc.shape) {
        case RagdollBone::Shape::Sphere:
            bone.AddComponent<SphereCollider>(desc.radius, reach * 0.5f);
            return;
        case RagdollBone::Shape::Box: {
            Vec3 size = desc.boxSize;
            if (len > 0.0f) size[DominantAxis(reach)] = len;
            bone.AddComponent<BoxCollider>(size, reach * 0.5f);
            return;
        }
        case RagdollBone::Shape::Capsule:
            // A capsule is at least as tall as its two caps, so a short bone gets a sphere.
            bone.AddComponent<CapsuleCollider>(desc.radius, std::max(len, 2.0f * desc.radius),
                                               DominantAxis(reach), reach * 0.5f);
            return;
    }
}
}  // namespace

int Ragdoll::Build(SceneObject& root, const RagdollDescription& description) {
    int built = 0;
    for (const RagdollBone& desc : description.bones) {
        SceneObject* bone = root.FindDeep(desc.name);
        if (!bone) continue;
        SceneObject* tip = desc.tip.empty() ? nullptr : root.FindDeep(desc.tip);
        Vec3 reach = ReachOf(*bone, tip, desc.length);
        AddCollider(*bone, desc, reach);
        // An existing body is reused, with its mass and angular drag overwritten.
        RigidBody& body = bone->GetComponent<RigidBody>() ? *bone->GetComponent<RigidBody>()
                                                          : bone->AddComponent<RigidBody>();
        body.SetMass(desc.mass);
        body.SetAngularDrag(0.5f);
        ++built;
        SceneObject* parent = desc.parent.empty() ? nullptr : root.FindDeep(desc.parent);
        RigidBody* parentBody = parent ? parent->GetComponent<RigidBody>() : nullptr;
        if (!parentBody) continue;
        auto& joint = bone->AddComponent<ConeTwistJoint>();
        // A tip at the bone's own origin gives no direction, so up stands in.
        joint.SetAxis(reach.Normalized() == Vec3::zero() ? Vec3::up() : reach.Normalized());
        joint.SetLimits(desc.swingSpan1, desc.swingSpan2, desc.twistSpan);
        joint.SetConnectedBody(parentBody);
    }
    return built;
}
