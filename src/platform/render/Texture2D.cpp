/*
 * Keeps each living texture in a process-wide table by id: the constructor enters it, the
 * destructor removes it, and Find looks it up.
 */
#include "render/Texture2D.h"

#include <cstddef>
#include <unordered_map>

namespace {
// Built on first use, so the table exists even for a texture constructed during static
// initialisation.
std::unordered_map<int, Texture2D*>& Live() {
    static std::unordered_map<int, Texture2D*> live;
    return live;
}
int nextId = 1;
}  // namespace

Texture2D::Texture2D(int width, int height, Format format)
    : textureId(nextId++),
      w(width),
      h(height),
      fmt(format),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                 (format == Format::RGBA8 ? 4 : 1),
             0) {
    Live()[textureId] = this;
}

Texture2D::~Texture2D() {
    Live().erase(textureId);
}

Texture2D* Texture2D::Find(int id) {
    auto it = Live().find(id);
    return it == Live().end() ? nullptr : it->second;
}
