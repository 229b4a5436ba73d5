#pragma once

#include <array>
#include <memory>

#include "geometry/Mesh.h"
#include "render/Material.h"

// A prop's mesh up close and its cheaper stand-in.
struct PropMeshes {
    std::shared_ptr<Mesh> detailed;
    std::shared_ptr<Mesh> simple;
};

// The meshes every copy of a street prop, fence, tree or house shares, made once for the process:
// objects with the same mesh and material are drawn in one instanced call.
class CityMeshes {
public:
    static const CityMeshes& Get();

    std::shared_ptr<Material> material;
    PropMeshes lamp, bench, sign, bin, hydrant, fountain;
    std::array<PropMeshes, 2> tree;
    // A tree seen from beyond the near rings: its crown alone, reaching down over where the trunk
    // stood, which is a pixel wide at that distance.
    std::array<std::shared_ptr<Mesh>, 2> distantTree;
    std::array<PropMeshes, 4> house;
    std::array<std::shared_ptr<Mesh>, 2> fence;  // park railing, garden picket; 4 units along x
    std::shared_ptr<Mesh> palmTrunk, palmTop, flagPole, flagCloth, signBracket;
    std::array<std::shared_ptr<Mesh>, 5> signBoard;
    // Height of the top of the palm trunk and of the flag pole, where their swaying parts hang.
    static constexpr float kPalmHeight = 7.0f;
    static constexpr float kFlagHeight = 8.0f;

private:
    CityMeshes();
};
