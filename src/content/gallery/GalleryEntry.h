#pragma once

#include <functional>
#include <string>

#include "math/Vec2.h"

class SceneObject;

// One thing the gallery shows: the page it stands on, the label under it, the room it takes and
// how it is built. A world entry is built standing on the floor at its slot's origin, facing the
// viewer; `size` is its footprint (x, z) and `height` its height, in world units. An interface
// entry is built inside a cell of `size` canvas units of the HUD's reference screen.
struct GalleryEntry {
    enum class Kind { World, Ui };
    using Build = std::function<void(SceneObject& slot)>;

    std::string page;
    std::string label;
    Kind kind = Kind::World;
    Vec2 size;
    float height = 0.0f;
    Build build;

    static GalleryEntry World(std::string page, std::string label, Vec2 footprint, float height,
                              Build build) {
        return {std::move(page), std::move(label), Kind::World, footprint, height, std::move(build)};
    }
    static GalleryEntry Ui(std::string page, std::string label, Vec2 cell, Build build) {
        return {std::move(page), std::move(label), Kind::Ui, cell, 0.0f, std::move(build)};
    }
};
