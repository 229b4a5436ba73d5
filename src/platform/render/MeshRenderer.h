#pragma once

#include <memory>

#include "render/Renderer.h"

// Draws a shared mesh with a shared material. Renderers that share both are drawn in one
// instanced call.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
        sharedMaterial = std::move(material);
    }

    std::shared_ptr<Mesh> mesh;

    const Mesh* MeshToDraw() const override { return mesh.get(); }
};
