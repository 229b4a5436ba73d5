#include "render/Water.h"

#include "render/MeshBuilder.h"

Water::Water(Quality quality, Vec2 size) : level(quality) {
    const bool detailed = quality == Quality::Detailed;
    int cells = detailed ? static_cast<int>(std::max(size.x, size.y) / 2.5f) : 1;
    cells = std::clamp(cells, 1, 160);
    MeshBuilder b;
    b.Plane(size, detailed ? kDetailedColor : kSimpleColor, Mat4::Identity(), cells);
    mesh = b.Build();
    auto m = std::make_shared<Material>();
    m->name = detailed ? "Water (detailed)" : "Water (simple)";
    m->castShadows = false;
    if (detailed) {
        m->shading = Material::Shading::Water;
        m->waveHeight = 0.35f;
        m->waveLength = 9.0f;
        m->waveSpeed = 0.25f;
    }
    sharedMaterial = m;
    castShadows = false;
}

Bounds Water::WorldBounds() const {
    Bounds b = Renderer::WorldBounds();
    float h = sharedMaterial ? sharedMaterial->waveHeight * 2.0f : 0.0f;
    b.extents.y += h;
    return b;
}
