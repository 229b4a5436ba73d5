#pragma once

#include <cstdint>

#include "content/city/BuildingMeshes.h"
#include "content/city/CityPlan.h"
#include "content/gallery/GalleryEntry.h"
#include "render/Water.h"
#include "scene/Template.h"

// Gallery entries of the city's parts, each built on the slot given.
namespace GalleryCity {
struct BuildingShape {
    float width, depth, height;
    int wall;
    bool shop;
    uint32_t seed;
};

// One planned building at one of its looks.
GalleryEntry::Build Building(BuildingShape shape, BuildingMeshes::Look look);
// A block of four buildings merged into a stand-in, with or without window bands.
GalleryEntry::Build StandIn(bool bands);
// A copy of a city template held at level of detail `lod` (0 the nearest).
GalleryEntry::Build Copy(const Template& (*tmpl)(int), int variant, int lod);
// A street prop as the city plants it, held at level of detail `lod`.
GalleryEntry::Build Prop(PropKind kind, int variant, int lod, float yaw = 0.0f);
// A hanging sign on a piece of wall.
GalleryEntry::Build HangingSign(int board);
// A square of sea of the given quality in a low basin.
GalleryEntry::Build Sea(Water::Quality quality, float size);
}  // namespace GalleryCity
