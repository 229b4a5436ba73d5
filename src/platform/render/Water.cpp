/*
 * Builds a water surface from a grid mesh shared through a cache and a material of its own, whose
 * wave settings also decide how far the culling box grows.
 */
#include "render/Water.h"

#include <map>
#include <utility>

#include "render/MeshBuilder.h"

namespace {
// Waters of one quality and size draw one mesh, so that tiles of a sea go in one instanced call.
std::shared_ptr<Mesh> GridFor(bool detailed, Vec2 size) {
    // Weak pointers let a mesh die with the last water using it; its slot stays and is refilled on
    // the next request.
    static std::map<std::pair<bool, std::pair<float, float>>, std::weak_ptr<Mesh>> made;
    std::weak_ptr<Mesh>& slot = made[{detailed, {size.x, size.y}}];
    if (auto mesh = slot.lock()) return mesh;
    // Cells are about 2.5 units along the longer side: 200 gives 80 cells, and from 400 up the
    // count stays at 160.
    int cells = detailed ? static_cast<int>(std::max(size.x, size.y) / 2.5f) : 1;
    cells = std::clamp(cells, 1, 160);
    MeshBuilder b;
    b.Plane(size, detailed ? Water::kDetailedColor : Water::kSimpleColor, Mat4::Identity(), cells);
    auto mesh = b.Build();
    slot = mesh;
    return mesh;
}
}  // namespace

Water::Water(Quality quality, Vec2 size) : level(quality) {
    const bool detailed = quality == Quality::Detailed;
    mesh = GridFor(detailed, size);
    auto m = std::make_shared<Material>();
    m->name = detailed ? "Water (detailed)" : "Water (simple)";
    m->castShadows = false;
    m->underlay = true;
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
    // A wave height of 0.35 adds 0.7 to the vertical extent.
    float h = sharedMaterial ? sharedMaterial->waveHeight * 2.0f : 0.0f;
    b.extents.y += h;
    return b;
}
