#pragma once

#include <memory>
#include <string>

#include "math/Color.h"

// How a surface is shaded. Renderers share materials through shared_ptr, so changing one recolours
// every object that uses it; objects drawn with the same mesh and the same material are instanced.
class Material {
public:
    enum class Shading { Standard, Water };

    std::string name;
    Color color = Color::white();
    bool lit = true;
    // Multiply the mesh's vertex colours in (the low-poly look colours faces through them).
    bool vertexColors = true;
    // Alpha-blended, drawn after the opaque objects, farthest first.
    bool transparent = false;
    bool castShadows = true;
    bool receiveShadows = true;
    // Opaque, but drawn after the other opaque surfaces: a wide surface below the rest (the sea),
    // which they mostly cover, so that its hidden pixels fail the depth test instead of being shaded.
    bool underlay = false;

    // The highlighted variant draws a shell of `outlineColor` around the object.
    bool outline = false;
    Color outlineColor = Color::Hex(0xFFD23F);
    float outlineWidth = 0.05f;

    Shading shading = Shading::Standard;
    // Water waves: height and length in world units, speed in lengths per second.
    float waveHeight = 0.0f;
    float waveLength = 8.0f;
    float waveSpeed = 0.4f;

    static std::shared_ptr<Material> Create(const Color& color, bool lit = true) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->lit = lit;
        return m;
    }
    // A copy of this material that also draws the highlight shell.
    std::shared_ptr<Material> OutlineVariant(const Color& c, float width) const {
        auto m = std::make_shared<Material>(*this);
        m->name = name + " (outline)";
        m->outline = true;
        m->outlineColor = c;
        m->outlineWidth = width;
        return m;
    }
};
