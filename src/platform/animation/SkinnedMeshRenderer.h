#pragma once

#include <memory>
#include <vector>

#include "animation/SkinPlan.h"
#include "geometry/Mesh.h"
#include "render/Renderer.h"
#include "scene/Ref.h"

// Draws a mesh deformed by bones. `bones[i]` is the bone that the mesh's bone index i and bind
// pose i refer to. Drawing skins on the GPU through the bone palette when the skeleton fits it,
// otherwise on the CPU; BakeMesh always poses on the CPU.
class SkinnedMeshRenderer : public Renderer {
public:
    // Swap it freely (levels of detail); the next draw or bake uses the new one.
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<SceneObject>> bones;
    Ref<SceneObject> rootBone;
    bool skinOnGpu = true;

    // Writes the current pose into `out` as a plain mesh in this object's space, replacing its
    // arrays in place (so every holder of `out` sees the new pose).
    void BakeMesh(Mesh& out) const;
    // The current pose skinned on the CPU in this object's space; skins again only when a bone moved
    // relative to this object or the mesh changed.
    const Mesh& SkinnedMesh() const;
    // Bind poses from where the bones stand now.
    void ComputeBindPoses();

    const Mesh* MeshToDraw() const override;
    void PrepareForDraw() override;
    const std::vector<Mat4>* BonePalette() const override;
    Bounds WorldBounds() const override;

private:
    bool DrawsOnGpu() const;
    // Bone world matrix times bind pose: mesh space to world, one per bind pose.
    void Palette(std::vector<Mat4>& out) const;
    void SkinMatrices(std::vector<Mat4>& out) const;
    void Skin(const Mesh& source, const std::vector<Mat4>& skin, Mesh& out, bool copyTopology) const;

    // Shared with every renderer of the same mesh.
    mutable std::shared_ptr<const SkinPlan> plan;
    // The plan's corners as posed by the last skinning.
    mutable std::vector<Vec3> moved;
    mutable Mesh output;
    mutable std::vector<Mat4> palette;
    mutable std::vector<Mat4> scratch;
    mutable std::vector<Mat4> lastSkin;
    mutable const Mesh* lastMesh = nullptr;
    mutable uint64_t lastVersion = 0;
    // What the last BakeMesh wrote to, and from which mesh at which version.
    mutable const Mesh* bakedInto = nullptr;
    mutable const Mesh* bakedFrom = nullptr;
    mutable uint64_t bakedVersion = 0;
    bool gpuThisFrame = false;
};
