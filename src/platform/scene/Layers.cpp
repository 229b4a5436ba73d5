/*
 * Maps 32 layer indices to names through one table built on first use; a name set with Define is
 * seen by every later lookup and mask.
 */
#include "scene/Layers.h"

#include <array>

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

bool Layers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32) return false;
    auto& slot = Names()[layer];
    // Repeating a Define with the same name succeeds; only a different name on a taken index is
    // refused.
    if (!slot.empty() && slot != name) return false;
    slot = std::string(name);
    return true;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Names found at 4 and 5 give 16 | 32 = 48; 1u keeps the shift valid for layer 31.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}
