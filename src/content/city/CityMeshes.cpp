/*
 * Builds street furniture, trees, houses and fences out of coloured boxes, cylinders, cones and
 * spheres. Most props come as a pair: a near mesh with its small parts, and a far one of fewer,
 * plainer shapes with much the same outline. Get makes them all on its first call, and that one
 * set then serves every caller. Shapes are centred on their own middle, so a part 6 high goes at y
 * = 3 to stand on the ground.
 */
#include "content/city/CityMeshes.h"

#include "content/city/CityPalette.h"
#include "content/city/CityShapes.h"
#include "render/MeshBuilder.h"

namespace P = CityPalette;
using MB = MeshBuilder;

namespace {
Mat4 At(float x, float y, float z) {
    return MB::At(Vec3(x, y, z));
}

PropMeshes Lamp() {
    MB near, far;
    near.Cylinder(0.12f, 6.0f, 6, P::Metal, At(0, 3.0f, 0));
    near.Cylinder(0.22f, 0.5f, 6, P::Metal, At(0, 0.25f, 0));
    near.Box({0.1f, 0.1f, 1.6f}, P::Metal, At(0, 5.9f, 0.75f));
    near.Box({0.45f, 0.18f, 0.8f}, P::Metal, At(0, 5.85f, 1.5f));
    // Spans 5.71 to 5.77 in height while the lamp head ends at 5.76, so the glow pokes out
    // underneath and shows from the street.
    near.Box({0.36f, 0.06f, 0.7f}, P::LampGlow, At(0, 5.74f, 1.5f));
    far.Box({0.2f, 6.0f, 0.2f}, P::Metal, At(0, 3.0f, 0));
    far.Box({0.4f, 0.25f, 1.8f}, P::Metal, At(0, 5.85f, 0.9f));
    return {near.Build(), far.Build()};
}

PropMeshes Bench() {
    MB near, far;
    near.Box({1.8f, 0.08f, 0.5f}, P::Wood, At(0, 0.45f, 0));
    near.Box({1.8f, 0.4f, 0.06f}, P::Wood, At(0, 0.8f, 0.24f));
    for (float x : {-0.75f, 0.75f})
        near.Box({0.08f, 0.45f, 0.45f}, P::Metal, At(x, 0.22f, 0));
    far.Box({1.8f, 0.8f, 0.5f}, P::Wood, At(0, 0.4f, 0.05f));
    return {near.Build(), far.Build()};
}

PropMeshes Sign() {
    MB near, far;
    near.Cylinder(0.06f, 2.8f, 6, P::Metal, At(0, 1.4f, 0));
    near.Box({0.9f, 0.9f, 0.05f},
             {Color::Hex(0x2E6DB4), Color::Hex(0x2E6DB4), Color::white(), Color::white(),
              Color::Hex(0x2E6DB4), Color::white()},
             At(0, 2.5f, 0));
    near.Box({0.5f, 0.12f, 0.06f}, Color::white(), At(0, 2.5f, 0.01f));
    far.Box({0.12f, 2.8f, 0.12f}, P::Metal, At(0, 1.4f, 0));
    far.Box({0.9f, 0.9f, 0.06f}, Color::Hex(0x2E6DB4), At(0, 2.5f, 0));
    return {near.Build(), far.Build()};
}

PropMeshes Bin() {
    MB near, far;
    near.Cylinder(0.3f, 0.9f, 8, Color::Hex(0x2F6E4E), At(0, 0.45f, 0));
    near.Cylinder(0.33f, 0.08f, 8, P::Metal, At(0, 0.93f, 0));
    far.Box({0.55f, 0.95f, 0.55f}, Color::Hex(0x2F6E4E), At(0, 0.47f, 0));
    return {near.Build(), far.Build()};
}

PropMeshes Hydrant() {
    MB near, far;
    Color red = Color::Hex(0xC0392B);
    near.Cylinder(0.16f, 0.7f, 8, red, At(0, 0.35f, 0));
    near.Sphere(0.17f, 8, 4, red, At(0, 0.72f, 0));
    near.Cylinder(0.07f, 0.5f, 6, red, MB::At({0, 0.45f, 0}, Quat::Euler(0, 0, 90)));
    far.Box({0.32f, 0.85f, 0.32f}, red, At(0, 0.42f, 0));
    return {near.Build(), far.Build()};
}

PropMeshes Tree(int variant) {
    MB near, far;
    near.Cylinder(0.22f, 2.4f, 6, P::Trunk, At(0, 1.2f, 0));
    far.Box({0.4f, 2.4f, 0.4f}, P::Trunk, At(0, 1.2f, 0));
    if (variant == 0) {
        near.Sphere(1.9f, 7, 4, P::TreeLight, At(0, 3.6f, 0));
        near.Sphere(1.3f, 6, 3, P::TreeLight, At(0.9f, 4.6f, 0.4f));
        near.Sphere(1.2f, 6, 3, P::TreeDark, At(-0.8f, 4.3f, -0.6f));
        far.Box({3.4f, 3.0f, 3.4f}, P::TreeLight, At(0, 3.9f, 0));
    } else {
        near.Cone(2.0f, 3.4f, 7, P::TreeDark, At(0, 3.4f, 0));
        near.Cone(1.5f, 2.8f, 7, P::TreeDark, At(0, 5.0f, 0));
        far.Cone(2.0f, 5.0f, 4, P::TreeDark, At(0, 4.2f, 0));
    }
    return {near.Build(), far.Build()};
}

constexpr float kCrownBase = 1.2f;  // the higher of the two distant crowns' undersides

// Drawn only in the stand-ins from a street's width away and beyond, where every eye is above where
// the crown starts: its underside is never seen.
std::shared_ptr<Mesh> DistantTree(int variant) {
    // There is no trunk here; the crown reaches down instead, from 5.4 to 1.2 for the box and from
    // 6.7 to 0.9 for the cone. The tops match those of the far trees above, so a switch between
    // them doesn't change the height.
    MB b;
    if (variant == 0)
        b.Box({3.4f, 4.2f, 3.4f}, P::TreeLight, At(0, 3.3f, 0));
    else
        b.Cone(2.0f, 5.8f, 4, P::TreeDark, At(0, 3.8f, 0));
    b.DropUndersidesAt(kCrownBase + 0.01f);
    return b.Build();
}

PropMeshes Fountain() {
    MB b;
    b.Cylinder(4.0f, 0.7f, 14, P::Pavement, At(0, 0.35f, 0));
    // The basin is a solid cylinder with its top at 0.7, so the water has to rise to 0.73 to be
    // seen.
    b.Cylinder(3.6f, 0.1f, 14, P::Water, At(0, 0.68f, 0));
    b.Cylinder(0.5f, 1.8f, 8, P::Pavement, At(0, 1.3f, 0));
    b.Cylinder(1.3f, 0.25f, 10, P::Pavement, At(0, 2.2f, 0));
    b.Cone(0.5f, 1.0f, 8, Color::Hex(0xBFE6F5), At(0, 2.8f, 0));
    auto m = b.Build();
    return {m, m};
}

// A small house facing +z on a footprint of w x d.
PropMeshes House(int variant) {
    struct Shape {
        float w, d, h, rise;
        Color wall, roof;
    };
    static const Shape kShapes[4] = {{9, 7, 3.2f, 2.4f, P::Walls[0], P::HouseRoofRed},
                                     {8, 8, 3.4f, 2.8f, P::Walls[2], P::HouseRoofDark},
                                     {10, 7, 5.6f, 2.2f, P::Walls[5], P::HouseRoofRed},
                                     {8, 7, 3.0f, 2.6f, P::Walls[4], P::HouseRoofDark}};
    // The variant indexes the table unchecked, so it has to be 0 to 3.
    const Shape& s = kShapes[variant];
    MB near, far;
    for (MB* b : {&near, &far}) {
        // No ceiling: the roof's slopes and gables shut the walls' top in, and no eye reaches it.
        CityShapes::Walls(*b, s.w, s.d, s.h, s.wall);
        CityShapes::GableRoof(*b, s.w, s.d, s.h, s.rise, 0.4f, s.roof, s.wall);
    }
    float z = s.d * 0.5f + 0.03f;
    near.Box({1.1f, 2.1f, 0.1f}, P::Wood, At(-s.w * 0.2f, 1.05f, z));
    // One row of windows per floor. At a height of 5.6 the limit is 4.8 and y takes 1.6 and 4.2,
    // two floors; at 3.0 it takes 1.6 only.
    for (float y = 1.6f; y < s.h - 0.8f; y += 2.6f) {
        near.Box({1.4f, 1.1f, 0.1f}, P::Window, At(s.w * 0.22f, y, z));
        for (float side : {-1.0f, 1.0f})
            near.Box({0.1f, 1.1f, 1.4f}, P::Window, At(side * (s.w * 0.5f + 0.03f), y, 0));
        if (y > 2.0f) near.Box({1.4f, 1.1f, 0.1f}, P::Window, At(-s.w * 0.2f, y, z));
    }
    near.Box({0.7f, 1.6f, 0.7f}, Color::Hex(0x8C5A46), At(s.w * 0.28f, s.h + s.rise * 0.7f, -s.d * 0.2f));
    near.Box({2.2f, 0.12f, 1.4f}, P::Pavement, At(-s.w * 0.2f, 0.06f, z + 0.7f));
    return {near.Build(), far.Build()};
}

std::shared_ptr<Mesh> Fence(bool park) {
    MB b;
    Color c = park ? Color::Hex(0x33473A) : P::FenceWhite;
    if (park) {
        for (float x : {-2.0f, 2.0f})
            b.Box({0.12f, 1.3f, 0.12f}, c, At(x, 0.65f, 0));
        for (float y : {0.25f, 1.15f})
            b.Box({4.0f, 0.07f, 0.07f}, c, At(0, y, 0));
        // Steps of 0.4 aren't exact in floating point, so the limit lies well past the last bar at
        // 1.6; a limit of 1.6 itself could gain or lose that bar to rounding.
        for (float x = -1.6f; x < 1.7f; x += 0.4f)
            b.Box({0.04f, 1.0f, 0.04f}, c, At(x, 0.7f, 0));
    } else {
        for (float x = -1.75f; x < 1.8f; x += 0.5f)
            b.Box({0.1f, 0.9f, 0.04f}, c, At(x, 0.45f, 0));
        for (float y : {0.3f, 0.7f})
            b.Box({4.0f, 0.08f, 0.06f}, c, At(0, y, -0.05f));
    }
    return b.Build();
}
}  // namespace

const CityMeshes& CityMeshes::Get() {
    // Built on the first call and kept until the program ends; C++ runs this initialisation once
    // even if several threads arrive together.
    static const CityMeshes meshes;
    return meshes;
}

CityMeshes::CityMeshes() {
    material = Material::Create(Color::white());
    material->name = "City";
    lamp = Lamp();
    bench = Bench();
    sign = Sign();
    bin = Bin();
    hydrant = Hydrant();
    fountain = Fountain();
    for (int i = 0; i < 2; ++i) {
        tree[static_cast<size_t>(i)] = Tree(i);
        distantTree[static_cast<size_t>(i)] = DistantTree(i);
    }
    for (int i = 0; i < 4; ++i)
        house[static_cast<size_t>(i)] = House(i);
    fence = {Fence(true), Fence(false)};

    MB trunk, top, pole, cloth, bracket;
    // Seven segments, each 1 high, narrow from a radius of 0.26 to 0.14. The sideways shift grows
    // with the square of i, up to 0.72 at the top, which bends the trunk.
    for (int i = 0; i < 7; ++i)
        trunk.Cylinder(0.26f - 0.02f * i, 1.0f, 6, i % 2 ? P::Trunk : Color::Hex(0x8E6A44),
                       MB::At({0.12f * i * i / 6.0f, 0.5f + i, 0}));
    palmTrunk = trunk.Build();
    // Seven leaves 51.4 degrees apart go once round. The right-hand matrix acts first: it pushes
    // the leaf out along x so that it starts near the centre, and the rotation then tilts and
    // turns it.
    for (int i = 0; i < 7; ++i)
        top.Box({3.2f, 0.08f, 0.7f}, i % 2 ? P::TreeLight : P::TreeDark,
                MB::At({0, 0, 0}, Quat::Euler(0, i * 51.4f, -18.0f)) * MB::At({1.5f, -0.4f, 0}));
    top.Sphere(0.35f, 6, 3, Color::Hex(0x6B4A2B), MB::At({0, -0.2f, 0}));
    palmTop = top.Build();
    pole.Cylinder(0.08f, kFlagHeight, 6, Color::Hex(0xDADDE2), At(0, kFlagHeight * 0.5f, 0));
    pole.Sphere(0.14f, 6, 3, P::WindowLit, At(0, kFlagHeight + 0.1f, 0));
    flagPole = pole.Build();
    // The cloth's own origin is at its top corner by the pole. It starts at x = 0.08, the radius
    // of the pole, and the two stripes meet at y = -0.875.
    cloth.Box({2.6f, 0.85f, 0.04f}, Color::Hex(0xE74C3C), At(1.38f, -0.45f, 0));
    cloth.Box({2.6f, 0.85f, 0.04f}, Color::white(), At(1.38f, -1.3f, 0));
    flagCloth = cloth.Build();
    bracket.Box({0.08f, 0.08f, 1.3f}, P::Metal, At(0, 0, 0.6f));
    signBracket = bracket.Build();
    // Each board takes its colour from the awning of the same index, so Awnings needs at least as
    // many entries as there are boards. The board hangs below its origin, from -0.2 to -1.1.
    for (size_t i = 0; i < signBoard.size(); ++i) {
        MB board;
        board.Box({0.05f, 0.05f, 0.5f}, P::Metal, At(0, -0.1f, 0));
        board.Box({0.12f, 0.9f, 1.1f},
                  {P::Awnings[i], P::Awnings[i], P::Awnings[i], P::Awnings[i], P::WindowLit, P::WindowLit},
                  At(0, -0.65f, 0));
        signBoard[i] = board.Build();
    }
}
