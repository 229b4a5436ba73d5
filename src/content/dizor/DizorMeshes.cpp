/*
 * Models the body from simple coloured solids, each part in the space of the bone it hangs on.
 * MakeParts pairs the parts with bones by name, and Parts keeps that list for the whole program.
 * SkinnedBody moves the parts to the rest pose, joins them into one mesh and binds each vertex
 * fully to its bone, so the bind poses must come from the same rest pose as the vertices.
 */
#include "content/dizor/DizorMeshes.h"

#include "animation/Skeleton.h"
#include "content/dizor/DizorPalette.h"
#include "content/dizor/DizorSkeleton.h"
#include "render/MeshBuilder.h"

namespace DizorMeshes {
namespace {
using MB = MeshBuilder;
namespace P = DizorPalette;

MB Pelvis() {
    MB m;
    m.BevelBox({0.33f, 0.17f, 0.21f}, 0.035f, P::Trousers, MB::At({0, -0.025f, 0}));
    // Slightly larger than the pelvis, 0.215 against 0.21 deep, so the belt shows outside the
    // trousers instead of sharing their faces.
    m.Box({0.335f, 0.035f, 0.215f}, P::Belt, MB::At({0, 0.06f, 0}));
    return m;
}

MB Belly() {
    MB m;
    m.BevelBox({0.34f, 0.21f, 0.22f}, 0.04f, P::Jacket, MB::At({0, 0.075f, 0}));
    m.Box({0.012f, 0.2f, 0.01f}, P::JacketDark, MB::At({0, 0.08f, 0.111f}));
    // Pockets.
    for (float s : {-1.0f, 1.0f})
        m.Box({0.08f, 0.012f, 0.01f}, P::JacketDark, MB::At({0.09f * s, 0.05f, 0.111f}));
    return m;
}

MB Chest() {
    MB m;
    m.BevelBox({0.42f, 0.24f, 0.25f}, 0.06f, P::Jacket, MB::At({0, 0.11f, 0}));
    m.Box({0.012f, 0.16f, 0.01f}, P::JacketDark, MB::At({0, 0.07f, 0.126f}));
    // The shirt lies at z = 0.127, just in front of the chest's face at 0.25 / 2 = 0.125.
    m.Triangle({0.06f, 0.23f, 0.127f}, {-0.06f, 0.23f, 0.127f}, {0, 0.13f, 0.127f}, P::Shirt);
    m.BevelBox({0.24f, 0.05f, 0.2f}, 0.02f, P::JacketDark, MB::At({0, 0.22f, -0.01f}));
    return m;
}

MB Neck() {
    MB m;
    m.Cylinder(0.055f, 0.12f, 8, P::Skin, MB::At({0, 0.03f, 0}));
    return m;
}

MB Head() {
    MB m;
    m.Sphere(0.14f, 10, 7, P::Skin, MB::At({0, 0.12f, 0.01f}, Quat::identity(), {0.95f, 1.05f, 1.0f}));
    // Set back from the skull so the face stays bare: the hair ends at z = 0.14, the skull at
    // 0.15.
    m.Sphere(0.148f, 10, 7, P::Hair, MB::At({0, 0.175f, -0.008f}, Quat::identity(), {1.0f, 0.75f, 1.0f}));
    for (float s : {-1.0f, 1.0f}) {
        m.Box({0.024f, 0.036f, 0.02f}, P::Eye, MB::At({0.05f * s, 0.125f, 0.14f}));
        m.Box({0.02f, 0.05f, 0.035f}, P::SkinShade, MB::At({0.136f * s, 0.11f, 0.0f}));
    }
    m.Box({0.03f, 0.045f, 0.03f}, P::SkinShade, MB::At({0, 0.09f, 0.153f}));
    m.Box({0.05f, 0.01f, 0.01f}, P::JacketDark, MB::At({0, 0.05f, 0.142f}));
    return m;
}

MB UpperArm() {
    MB m;
    m.Sphere(0.072f, 8, 5, P::Jacket, MB::At({0, -0.01f, 0}));
    m.Capsule(0.06f, 0.34f, 8, P::Jacket, MB::At({0, -0.14f, 0}));
    return m;
}

MB Forearm() {
    MB m;
    m.Capsule(0.052f, 0.27f, 8, P::Jacket, MB::At({0, -0.11f, 0}));
    m.Cylinder(0.057f, 0.045f, 8, P::JacketDark, MB::At({0, -0.235f, 0}));
    return m;
}

// In the wrist's own space: +z runs out of the fist, +y toward the thumb.
MB Hand() {
    MB m;
    m.BevelBox({0.055f, 0.085f, 0.1f}, 0.015f, P::Skin, MB::At({0, 0, 0.055f}));
    m.Box({0.03f, 0.03f, 0.05f}, P::SkinShade, MB::At({0, 0.045f, 0.03f}));
    return m;
}

MB Thigh() {
    MB m;
    m.Capsule(0.082f, 0.48f, 8, P::Trousers, MB::At({0, -0.2f, 0}));
    return m;
}

MB Shin() {
    MB m;
    m.Capsule(0.068f, 0.44f, 8, P::Trousers, MB::At({0, -0.2f, 0}));
    m.Cylinder(0.074f, 0.05f, 8, P::Belt, MB::At({0, -0.36f, 0}));
    return m;
}

MB Heel() {
    MB m;
    m.BevelBox({0.11f, 0.085f, 0.17f}, 0.025f, P::Shoe, MB::At({0, -0.035f, 0.02f}));
    m.Box({0.115f, 0.02f, 0.175f}, P::Sole, MB::At({0, -0.075f, 0.02f}));
    return m;
}

MB Toe() {
    MB m;
    m.BevelBox({0.11f, 0.065f, 0.09f}, 0.025f, P::Shoe, MB::At({0, 0.005f, 0.035f}));
    m.Box({0.115f, 0.02f, 0.09f}, P::Sole, MB::At({0, -0.03f, 0.035f}));
    return m;
}

std::vector<Part> MakeParts() {
    std::vector<Part> parts;
    auto add = [&](const char* bone, const MB& m) {
        parts.push_back(Part{DizorSkeleton::IndexOf(bone), m.Build()});
    };
    add("Root_M", Pelvis());
    add("Spine1_M", Belly());
    add("Chest_M", Chest());
    add("Neck_M", Neck());
    add("Head_M", Head());
    // The same builders serve both sides, so an arm or leg part has to fit its left and right bone
    // alike.
    for (const char* s : {"_R", "_L"}) {
        const std::string side = s;
        add(("Shoulder" + side).c_str(), UpperArm());
        add(("Elbow" + side).c_str(), Forearm());
        add(("Wrist" + side).c_str(), Hand());
        add(("Hip" + side).c_str(), Thigh());
        add(("Knee" + side).c_str(), Shin());
        add(("Ankle" + side).c_str(), Heel());
        add(("Toes" + side).c_str(), Toe());
    }
    return parts;
}

std::vector<Quat> RestRotations() {
    std::vector<Quat> r;
    for (const auto& b : DizorSkeleton::Bones())
        r.push_back(b.rest);
    return r;
}
}  // namespace

// Built on the first call and kept, so the reference stays valid and callers share the meshes.
const std::vector<Part>& Parts() {
    static const std::vector<Part> parts = MakeParts();
    return parts;
}

std::shared_ptr<Mesh> SkinnedBody() {
    const auto& bones = DizorSkeleton::Bones();
    // The root has no parent, so its rest offset is its position.
    const DizorSkeleton::WorldPose rest = DizorSkeleton::Evaluate(RestRotations(), bones[0].offset);
    auto mesh = std::make_shared<Mesh>();
    for (const Part& part : Parts()) {
        const Mat4 xf = Mat4::TRS(rest.position[part.bone], rest.rotation[part.bone], Vec3::one());
        const Mesh& src = *part.mesh;
        // Taken before the part's vertices are added: after a first part of 100 vertices, index 5
        // of the next becomes 105.
        const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        for (size_t v = 0; v < src.vertices.size(); ++v) {
            mesh->vertices.push_back(xf.MultiplyPoint3x4(src.vertices[v]));
            // The scale is one, so turning the normal with the part's matrix is enough.
            mesh->normals.push_back(xf.MultiplyVector(src.normals[v]).Normalized());
            // White fills in for missing colours and keeps the arrays equally long.
            mesh->colors.push_back(v < src.colors.size() ? src.colors[v] : Color::white());
            mesh->boneIndices.push_back({static_cast<uint16_t>(part.bone), 0, 0, 0});
            mesh->boneWeights.push_back(Vec4(1, 0, 0, 0));
        }
        for (uint32_t i : src.indices)
            mesh->indices.push_back(base + i);
    }
    // One bind pose per bone, with or without a part, in the order the bone indices refer to. At
    // rest a bone's matrix and its inverse cancel, and the vertices stay where they were placed.
    for (size_t b = 0; b < bones.size(); ++b) {
        const Mat4 boneToMesh = Mat4::TRS(rest.position[b], rest.rotation[b], Vec3::one());
        mesh->bindPoses.push_back(Skeleton::FromMat4(boneToMesh.Inverse()));
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}
}  // namespace DizorMeshes
