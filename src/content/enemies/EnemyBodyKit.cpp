/*
 * Turns the bone list and rigid pieces of an EnemyBody into scene objects, clip paths and merged
 * meshes. Evaluate chains each bone's local rotation and offset onto its parent's; Rest runs it
 * with the rest values, and both mesh functions use that result to move pieces from bone space
 * into model space. The forward passes rely on a list that has at least one bone and holds parents
 * before children.
 */
#include "content/enemies/EnemyBodyKit.h"

#include "animation/Skeleton.h"
#include "geometry/Mesh.h"
#include "render/MeshBuilder.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace EnemyBodyKit {
SceneObject& BuildBones(const EnemyBody& body, SceneObject& model) {
    std::vector<SceneObject*> made;
    for (const EnemyBone& b : body.bones) {
        // The parent is taken by index from the objects already made, so a bone listed ahead of
        // its parent would read past the end of `made`.
        SceneObject& parent = b.parent < 0 ? model : *made[b.parent];
        SceneObject& o = parent.CreateChild(b.name);
        o.transform().SetLocalPosition(b.offset);
        o.transform().SetLocalRotation(b.rest);
        made.push_back(&o);
    }
    return *made.front();
}

std::string BonePath(const EnemyBody& body, int bone) {
    std::string path = body.bones[bone].name;
    for (int p = body.bones[bone].parent; p >= 0; p = body.bones[p].parent)
        path = body.bones[p].name + "/" + path;
    return path;
}

WorldPose Evaluate(const EnemyBody& body, const std::vector<Quat>& localRotations, const Vec3& rootPosition) {
    const auto& bones = body.bones;
    WorldPose w;
    w.position.resize(bones.size());
    w.rotation.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        // Bones beyond the end of localRotations keep their rest rotation.
        const Quat local = i < localRotations.size() ? localRotations[i] : bones[i].rest;
        const int p = bones[i].parent;
        if (p < 0) {
            // The root's own offset is not used here: the caller's position replaces it, which
            // lets a pose shift the whole body.
            w.position[i] = rootPosition;
            w.rotation[i] = local;
            continue;
        }
        w.position[i] = w.position[p] + w.rotation[p] * bones[i].offset;
        w.rotation[i] = (w.rotation[p] * local).Normalized();
    }
    return w;
}

WorldPose Rest(const EnemyBody& body) {
    std::vector<Quat> rest;
    for (const EnemyBone& b : body.bones)
        rest.push_back(b.rest);
    return Evaluate(body, rest, body.bones.front().offset);
}

// No normals: faces are shaded flat from the screen, and a mesh baked every frame for a whole
// herd should not turn and normalize a vector nobody reads.
std::shared_ptr<Mesh> SkinnedMesh(const EnemyBody& body, const std::vector<EnemyPiece>& pieces) {
    const WorldPose rest = Rest(body);
    auto mesh = std::make_shared<Mesh>();
    for (const EnemyPiece& piece : pieces) {
        const Mat4 xf = Mat4::TRS(rest.position[piece.bone], rest.rotation[piece.bone], Vec3::one());
        const Mesh& src = *piece.mesh;
        // A piece's indices count from its own first vertex. After a first piece of 24 vertices,
        // index 0 of the second becomes 24.
        const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        for (size_t v = 0; v < src.vertices.size(); ++v) {
            mesh->vertices.push_back(xf.MultiplyPoint3x4(src.vertices[v]));
            // White fills in for missing colours, keeping one colour per vertex.
            mesh->colors.push_back(v < src.colors.size() ? src.colors[v] : Color::white());
            mesh->boneIndices.push_back({static_cast<uint16_t>(piece.bone), 0, 0, 0});
            mesh->boneWeights.push_back(Vec4(1, 0, 0, 0));
        }
        for (uint32_t i : src.indices)
            mesh->indices.push_back(base + i);
    }
    for (size_t b = 0; b < body.bones.size(); ++b) {
        // The inverse takes a vertex from model space into its bone's space, so at rest bone and
        // bind pose cancel out and the mesh keeps its shape. The order must match the numbers in
        // boneIndices.
        const Mat4 boneToMesh = Mat4::TRS(rest.position[b], rest.rotation[b], Vec3::one());
        mesh->bindPoses.push_back(Skeleton::FromMat4(boneToMesh.Inverse()));
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> RestMesh(const EnemyBody& body, const std::vector<EnemyPiece>& pieces) {
    const WorldPose rest = Rest(body);
    MeshBuilder all;
    for (const EnemyPiece& piece : pieces)
        all.Append(*piece.mesh, Mat4::TRS(rest.position[piece.bone], rest.rotation[piece.bone], Vec3::one()));
    return all.Build();
}
}  // namespace EnemyBodyKit
