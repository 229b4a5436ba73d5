#pragma once

#include <memory>
#include <vector>

#include "geometry/Mesh.h"
#include "math/Bounds.h"
#include "math/Mat4.h"
#include "render/Material.h"
#include "scene/Component.h"

// Base of everything drawn as a mesh: the plain mesh renderer, water, and animation's skinned
// renderer. The render system asks each active, enabled renderer once per drawn frame:
//   1. PrepareForDraw()  - the per-frame hook: a skinned renderer poses its mesh here, either on the
//                          CPU (write the vertices, MarkChanged) or for the GPU (fill BonePalette).
//   2. WorldBounds()     - for frustum culling; override it when the drawn shape leaves the mesh's
//                          bind-pose bounds (skinned meshes).
//   3. MeshToDraw()      - the mesh in the object's local space, or nullptr to draw nothing.
// With a non-null BonePalette() and a mesh carrying boneIndices/boneWeights, the vertex shader
// blends up to four of those matrices per vertex. Each matrix takes a mesh-space point to world
// space (bone world matrix times its bind pose), so the object's own matrix is not applied again.
class Renderer : public Component {
public:
    static constexpr int kMaxBones = 64;

    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    virtual const Mesh* MeshToDraw() const = 0;
    virtual void PrepareForDraw() {}
    virtual const std::vector<Mat4>* BonePalette() const { return nullptr; }
    virtual Bounds WorldBounds() const;

    // Whether the last drawn frame found it inside the camera's view.
    bool isVisible() const { return visible; }
    void SetVisible(bool v) { visible = v; }

    // The box that holds `local` after it is transformed by `m`.
    static Bounds TransformBounds(const Bounds& local, const Mat4& m);

private:
    bool visible = false;
};
