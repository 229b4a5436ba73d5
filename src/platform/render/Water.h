#pragma once

#include <memory>

#include "math/Color.h"
#include "math/Vec2.h"
#include "render/Renderer.h"

// A sea surface centred on its object. The detailed water is a fine grid whose waves the vertex
// shader moves every frame, faceted and glinting in the sun; the simple water is one flat quad.
class Water : public Renderer {
public:
    enum class Quality { Simple, Detailed };

    explicit Water(Quality quality = Quality::Detailed, Vec2 size = {200.0f, 200.0f});

    Quality quality() const { return level; }
    const Mesh* MeshToDraw() const override { return mesh.get(); }
    // Waves reach above and below the flat mesh; keep them inside the culling box.
    Bounds WorldBounds() const override;

    static constexpr Color kDetailedColor = Color::Hex(0x2E86C1);
    static constexpr Color kSimpleColor = Color::Hex(0x3C8DBC);

private:
    Quality level;
    std::shared_ptr<Mesh> mesh;
};
