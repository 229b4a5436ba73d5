/*
 * Models each arm kind from coloured boxes, tubes, cones and spheres, and pairs the mesh with the
 * numbers needed to hold, drop and label it. One function per kind adds its parts to a fresh
 * MeshBuilder, then passes it to Fire or Melee, which builds the mesh and fills an ArmShape; the
 * long arms get a left-hand hold afterwards. All runs these functions once, on the first request,
 * and keeps the results in a table indexed by ItemType. ArmShapeOf is the way in and hands out
 * pointers into that table.
 */
#include <array>

#include "content/arms/ArmShape.h"
#include "render/MeshBuilder.h"

namespace {
using MB = MeshBuilder;

constexpr Color kGunmetal = Color::Hex(0x3A3E45);
constexpr Color kBlack = Color::Hex(0x1F2024);
constexpr Color kSteel = Color::Hex(0xC8CCD2);
constexpr Color kWood = Color::Hex(0x8B5A2B);
constexpr Color kOlive = Color::Hex(0x5E6B3A);
constexpr Color kTankRed = Color::Hex(0xD0402F);
constexpr Color kBrass = Color::Hex(0xE0B040);
constexpr Color kTaserYellow = Color::Hex(0xF4C430);
constexpr Color kCoilCyan = Color::Hex(0x4DD8E8);
constexpr Color kLens = Color::Hex(0x7FD3F0);
constexpr Color kWrap = Color::Hex(0x23305A);

// Sides of a round part unless the call passes its own count: 6 leaves a part visibly faceted, 12
// smooths the wide tubes.
constexpr int kSides = 10;

// A round part along z from `z0` to `z1` whose axis passes through (x, y).
MB& TubeZ(MB& b, float radius, float z0, float z1, float y, const Color& c, float x = 0.0f,
          int sides = kSides) {
    // The builder's cylinder stands along y around its centre, so it is turned a quarter about x
    // and placed at the midpoint. The handgun's barrel stub, from 0.155 to 0.168, becomes a length
    // of 0.013 centred at z 0.1615. `z0` must lie below `z1`, or the length turns negative.
    return b.Cylinder(radius, z1 - z0, sides, c, MB::At(Vec3(x, y, 0.5f * (z0 + z1)), Quat::Euler(90, 0, 0)));
}
// A round part along y from `y0` to `y1`.
MB& TubeY(MB& b, float radius, float y0, float y1, const Color& c, float z = 0.0f, int sides = kSides) {
    return b.Cylinder(radius, y1 - y0, sides, c, MB::At(Vec3(0, 0.5f * (y0 + y1), z)));
}
// A box given by its min and max corners.
MB& Span(MB& b, const Vec3& lo, const Vec3& hi, const Color& c, const Quat& turn = Quat::identity()) {
    // The turn acts about the box's centre, so `lo` and `hi` are the real corners only without
    // one. Each component of `lo` must lie below that of `hi`, since their difference becomes the
    // size.
    return b.Box(hi - lo, c, MB::At((lo + hi) * 0.5f, turn));
}
// The pistol grip under the origin, raked back as hands hold it.
MB& PistolGrip(MB& b, const Color& c, float height = 0.11f) {
    // The centre stays at y -0.01 whatever the height, so a taller grip grows at both ends: the
    // revolver's 0.12 adds 0.005 above and 0.005 below the usual 0.11.
    b.Box(Vec3(0.034f, height, 0.048f), c, MB::At(Vec3(0, -0.01f, -0.012f), Quat::Euler(-16, 0, 0)));
    // The trigger guard in front of it.
    return Span(b, Vec3(-0.006f, 0.012f, 0.012f), Vec3(0.006f, 0.018f, 0.06f), kBlack);
}

// Finishes a fire arm, so all its parts must be in the builder by now. `lo` and `hi` are given by
// the caller, not measured from the mesh: a part that makes the arm longer needs them changed too.
// The handgun's corners give a centre of (0, 0.015, 0.055) and a size of (0.06, 0.17, 0.23).
ArmShape Fire(ItemType kind, MB& b, Vec3 muzzle, Vec3 lo, Vec3 hi, float mass) {
    ArmShape s;
    s.kind = kind;
    s.mesh = b.Build();
    s.muzzle = muzzle;
    s.boxCenter = (lo + hi) * 0.5f;
    s.boxSize = hi - lo;
    s.mass = mass;
    // The label hangs 0.45 above the top of the box, midway along the arm: y 0.55 for the handgun,
    // whose top is 0.1.
    s.labelPoint = Vec3(0, hi.y + 0.45f, s.boxCenter.z);
    return s;
}

// Call it after Fire, which returns a shape without a left hand. Filling the optional is what
// makes the template create a left-hand point, so arms that skip this call get none.
void WithLeftHand(ArmShape& s, const Vec3& at) {
    s.leftHand = at;
    // The support hand comes from the left and below, its fist along the barrel, palm up.
    s.leftHandRotation = Quat::Euler(0, -25, -70);
}

ArmShape Handgun() {
    MB b;
    Span(b, Vec3(-0.02f, 0.035f, -0.05f), Vec3(0.02f, 0.085f, 0.16f), kGunmetal);
    Span(b, Vec3(-0.018f, 0.018f, -0.04f), Vec3(0.018f, 0.036f, 0.13f), kBlack);
    Span(b, Vec3(-0.004f, 0.085f, 0.14f), Vec3(0.004f, 0.095f, 0.155f), kBlack);
    // Starts 0.005 inside the slide, which ends at 0.16, so no gap shows at the joint. The muzzle
    // point below shares its height, 0.06, and sits 0.002 ahead of its end.
    TubeZ(b, 0.009f, 0.155f, 0.168f, 0.06f, kBlack);
    PistolGrip(b, kBlack);
    return Fire(ItemType::Handgun, b, Vec3(0, 0.06f, 0.17f), Vec3(-0.03f, -0.07f, -0.06f),
                Vec3(0.03f, 0.1f, 0.17f), 1.0f);
}

ArmShape Revolver() {
    MB b;
    TubeZ(b, 0.015f, 0.04f, 0.24f, 0.07f, kSteel);
    Span(b, Vec3(-0.004f, 0.085f, 0.22f), Vec3(0.004f, 0.097f, 0.235f), kSteel);
    // Six sides give the cylinder its flats; it is wider than the frame (radius 0.034 against a
    // half width of 0.015), so it bulges out on both sides.
    TubeZ(b, 0.034f, -0.005f, 0.05f, 0.055f, kSteel, 0.0f, 6);
    Span(b, Vec3(-0.015f, 0.02f, -0.05f), Vec3(0.015f, 0.09f, 0.0f), kGunmetal);
    Span(b, Vec3(-0.012f, 0.02f, 0.0f), Vec3(0.012f, 0.032f, 0.06f), kGunmetal);
    Span(b, Vec3(-0.005f, 0.085f, -0.06f), Vec3(0.005f, 0.1f, -0.04f), kGunmetal);
    PistolGrip(b, kWood, 0.12f);
    return Fire(ItemType::Revolver, b, Vec3(0, 0.07f, 0.25f), Vec3(-0.035f, -0.07f, -0.07f),
                Vec3(0.035f, 0.11f, 0.25f), 1.2f);
}

ArmShape ShotGun() {
    MB b;
    TubeZ(b, 0.02f, 0.08f, 0.72f, 0.065f, kGunmetal);
    // The second tube runs under the barrel; the wooden fore-end on the next line wraps around it.
    TubeZ(b, 0.017f, 0.1f, 0.6f, 0.03f, kBlack);
    Span(b, Vec3(-0.03f, 0.005f, 0.3f), Vec3(0.03f, 0.055f, 0.47f), kWood);
    Span(b, Vec3(-0.027f, 0.015f, -0.06f), Vec3(0.027f, 0.09f, 0.1f), kBlack);
    PistolGrip(b, kWood);
    b.Box(Vec3(0.04f, 0.07f, 0.34f), kWood, MB::At(Vec3(0, 0.0f, -0.22f), Quat::Euler(-12, 0, 0)));
    Span(b, Vec3(-0.022f, -0.05f, -0.4f), Vec3(0.022f, 0.03f, -0.38f), kBlack);
    Span(b, Vec3(-0.003f, 0.085f, 0.69f), Vec3(0.003f, 0.095f, 0.705f), kBrass);
    ArmShape s = Fire(ItemType::ShotGun, b, Vec3(0, 0.065f, 0.73f), Vec3(-0.04f, -0.07f, -0.41f),
                      Vec3(0.04f, 0.1f, 0.73f), 3.0f);
    // Falls within the fore-end, which runs from z 0.3 to 0.47, close to its underside at y 0.005.
    // Move both together.
    WithLeftHand(s, Vec3(0, 0.01f, 0.34f));
    return s;
}

ArmShape AssaultRifle() {
    MB b;
    Span(b, Vec3(-0.026f, 0.02f, -0.06f), Vec3(0.026f, 0.1f, 0.24f), kBlack);
    // Begins at 0.22, inside the receiver that ends at 0.24; the overlap hides the seam between
    // black and olive.
    Span(b, Vec3(-0.03f, 0.02f, 0.22f), Vec3(0.03f, 0.09f, 0.44f), kOlive);
    TubeZ(b, 0.012f, 0.44f, 0.62f, 0.06f, kBlack);
    TubeZ(b, 0.018f, 0.6f, 0.65f, 0.06f, kBlack, 0.0f, 6);
    // The carry handle with the rear sight, and the front sight post.
    Span(b, Vec3(-0.012f, 0.1f, -0.02f), Vec3(0.012f, 0.135f, 0.16f), kBlack);
    Span(b, Vec3(-0.004f, 0.09f, 0.42f), Vec3(0.004f, 0.13f, 0.435f), kBlack);
    // The curved magazine, two boxes bent forward.
    b.Box(Vec3(0.03f, 0.09f, 0.06f), kGunmetal, MB::At(Vec3(0, -0.02f, 0.14f), Quat::Euler(12, 0, 0)));
    // The half heights of the two boxes add up to 0.085 while their centres are about 0.081 apart,
    // so they still overlap at the bend. Moving this one further down opens a gap.
    b.Box(Vec3(0.03f, 0.08f, 0.055f), kGunmetal, MB::At(Vec3(0, -0.095f, 0.17f), Quat::Euler(28, 0, 0)));
    PistolGrip(b, kBlack);
    b.Box(Vec3(0.04f, 0.075f, 0.28f), kOlive, MB::At(Vec3(0, 0.045f, -0.2f), Quat::Euler(-6, 0, 0)));
    Span(b, Vec3(-0.022f, -0.01f, -0.35f), Vec3(0.022f, 0.1f, -0.33f), kBlack);
    // The lower corner goes down to -0.14 for the magazine, where the arms with only a pistol grip
    // below stop at -0.07.
    ArmShape s = Fire(ItemType::AssaultRifle, b, Vec3(0, 0.06f, 0.66f), Vec3(-0.04f, -0.14f, -0.36f),
                      Vec3(0.04f, 0.14f, 0.66f), 3.5f);
    WithLeftHand(s, Vec3(0, 0.02f, 0.34f));
    return s;
}

ArmShape Sniper() {
    MB b;
    Span(b, Vec3(-0.028f, 0.02f, -0.08f), Vec3(0.028f, 0.085f, 0.42f), kOlive);
    TubeZ(b, 0.013f, 0.4f, 0.98f, 0.06f, kBlack);
    TubeZ(b, 0.02f, 0.96f, 1.02f, 0.06f, kBlack, 0.0f, 6);
    // The scope on its two rings, its lenses catching the sky.
    TubeZ(b, 0.022f, -0.02f, 0.26f, 0.135f, kBlack);
    TubeZ(b, 0.03f, 0.2f, 0.28f, 0.135f, kBlack);
    TubeZ(b, 0.027f, -0.06f, -0.02f, 0.135f, kBlack);
    // Each lens is a disc 0.005 thick set on the end of the scope, a little narrower than the part
    // behind it (0.024 against 0.03 here, 0.021 against 0.027 at the eye), which leaves a black
    // rim.
    TubeZ(b, 0.024f, 0.28f, 0.285f, 0.135f, kLens);
    TubeZ(b, 0.021f, -0.065f, -0.06f, 0.135f, kLens);
    // The mounts rise to 0.115 and the scope tube's underside is at 0.113, so they reach 0.002
    // into it and the scope does not float.
    Span(b, Vec3(-0.008f, 0.085f, 0.02f), Vec3(0.008f, 0.115f, 0.04f), kBlack);
    Span(b, Vec3(-0.008f, 0.085f, 0.18f), Vec3(0.008f, 0.115f, 0.2f), kBlack);
    // The bolt handle on the right.
    b.Sphere(0.014f, 6, 4, kSteel, MB::At(Vec3(0.05f, 0.07f, -0.02f)));
    // The arm of the bolt runs from inside the body, whose side is at 0.028, to the centre of the
    // knob at x 0.05.
    Span(b, Vec3(0.02f, 0.065f, -0.025f), Vec3(0.05f, 0.075f, -0.015f), kSteel);
    PistolGrip(b, kOlive);
    b.Box(Vec3(0.045f, 0.1f, 0.36f), kOlive, MB::At(Vec3(0, 0.02f, -0.25f), Quat::Euler(-8, 0, 0)));
    Span(b, Vec3(-0.025f, -0.04f, -0.44f), Vec3(0.025f, 0.08f, -0.42f), kBlack);
    ArmShape s = Fire(ItemType::Sniper, b, Vec3(0, 0.06f, 1.03f), Vec3(-0.05f, -0.07f, -0.45f),
                      Vec3(0.05f, 0.17f, 1.03f), 4.0f);
    WithLeftHand(s, Vec3(0, 0.01f, 0.34f));
    return s;
}

ArmShape FlameThrower() {
    MB b;
    Span(b, Vec3(-0.03f, 0.02f, -0.12f), Vec3(0.03f, 0.09f, 0.2f), Color::Hex(0x5B6068));
    // The fuel tank slung under the gun, red with steel bands.
    TubeZ(b, 0.075f, -0.15f, 0.28f, -0.06f, kTankRed, 0.0f, 12);
    // The bands are 0.003 wider than the tank in radius; at the same radius the two surfaces would
    // coincide and flicker.
    TubeZ(b, 0.078f, -0.1f, -0.08f, -0.06f, kSteel, 0.0f, 12);
    TubeZ(b, 0.078f, 0.2f, 0.22f, -0.06f, kSteel, 0.0f, 12);
    // Halving the sphere along z makes a shallow cap that bulges 0.0375 past the tube's end. The
    // rear one therefore reaches z -0.1875, just inside the box's lower corner at -0.19.
    b.Sphere(0.075f, 12, 5, kTankRed, MB::At(Vec3(0, -0.06f, 0.28f), Quat::identity(), Vec3(1, 1, 0.5f)));
    b.Sphere(0.075f, 12, 5, kTankRed, MB::At(Vec3(0, -0.06f, -0.15f), Quat::identity(), Vec3(1, 1, 0.5f)));
    // The nozzle and its flared tip with the pilot light.
    TubeZ(b, 0.018f, 0.2f, 0.58f, 0.06f, kSteel);
    // A quarter turn opposite to the one on the rocket's nose, so this cone faces the other way
    // along z.
    b.Cone(0.034f, 0.07f, kSides, kBlack, MB::At(Vec3(0, 0.06f, 0.6f), Quat::Euler(-90, 0, 0)));
    b.Sphere(0.012f, 6, 4, Color::Hex(0xFF8A1E), MB::At(Vec3(0, 0.03f, 0.6f)));
    // The front handle for the left hand.
    Span(b, Vec3(-0.014f, -0.005f, 0.34f), Vec3(0.014f, 0.05f, 0.37f), kBlack);
    PistolGrip(b, kBlack);
    ArmShape s = Fire(ItemType::FlameThrower, b, Vec3(0, 0.06f, 0.64f), Vec3(-0.08f, -0.14f, -0.19f),
                      Vec3(0.08f, 0.1f, 0.64f), 4.0f);
    // The middle of the front handle, which runs from z 0.34 to 0.37.
    WithLeftHand(s, Vec3(0, 0.0f, 0.355f));
    return s;
}

ArmShape Taser() {
    MB b;
    Span(b, Vec3(-0.024f, 0.02f, -0.05f), Vec3(0.024f, 0.09f, 0.11f), kTaserYellow);
    Span(b, Vec3(-0.02f, 0.03f, 0.11f), Vec3(0.02f, 0.08f, 0.125f), kBlack);
    // The coil: rings of copper-cyan wire around a dark core, ending in two prongs.
    TubeZ(b, 0.012f, 0.12f, 0.22f, 0.055f, kBlack);
    // Rings are as thick as the gaps between them, 0.009 each. The first starts at z 0.13 and the
    // fifth ends at 0.211, short of the core's end at 0.22, where the prongs begin.
    for (int i = 0; i < 5; ++i) {
        const float z = 0.13f + 0.018f * static_cast<float>(i);
        TubeZ(b, 0.026f, z, z + 0.009f, 0.055f, kCoilCyan, 0.0f, 8);
    }
    Span(b, Vec3(0.01f, 0.05f, 0.22f), Vec3(0.016f, 0.058f, 0.25f), kSteel);
    Span(b, Vec3(-0.016f, 0.05f, 0.22f), Vec3(-0.01f, 0.058f, 0.25f), kSteel);
    PistolGrip(b, kBlack);
    return Fire(ItemType::Taser, b, Vec3(0, 0.055f, 0.25f), Vec3(-0.03f, -0.07f, -0.06f),
                Vec3(0.03f, 0.1f, 0.25f), 1.0f);
}

ArmShape RocketLauncher() {
    MB b;
    TubeZ(b, 0.065f, -0.5f, 0.62f, 0.1f, kOlive, 0.0f, 12);
    // The two darker collars are wider than the tube and overlap its ends, covering them. The rear
    // one ends at z -0.58, which is also the box's rear limit.
    TubeZ(b, 0.075f, 0.58f, 0.68f, 0.1f, Color::Hex(0x3F4A27), 0.0f, 12);
    TubeZ(b, 0.08f, -0.58f, -0.48f, 0.1f, Color::Hex(0x3F4A27), 0.0f, 12);
    // The loaded rocket's red nose in the mouth.
    b.Cone(0.05f, 0.1f, kSides, Color::Hex(0xC0392B), MB::At(Vec3(0, 0.1f, 0.66f), Quat::Euler(90, 0, 0)));
    // The sight box on the left, the grip and the front handle.
    Span(b, Vec3(-0.11f, 0.11f, 0.05f), Vec3(-0.06f, 0.16f, 0.16f), kBlack);
    Span(b, Vec3(-0.018f, 0.02f, -0.04f), Vec3(0.018f, 0.05f, 0.08f), kBlack);
    PistolGrip(b, kBlack);
    Span(b, Vec3(-0.016f, -0.04f, 0.27f), Vec3(0.016f, 0.05f, 0.31f), kBlack);
    Span(b, Vec3(-0.05f, 0.17f, -0.1f), Vec3(0.05f, 0.18f, 0.2f), kTaserYellow);
    // The sight box makes this arm lopsided, so the box runs from x -0.11 to 0.08 and its centre
    // lies at x -0.015; Fire still keeps the label at x 0.
    ArmShape s = Fire(ItemType::RocketLauncher, b, Vec3(0, 0.1f, 0.7f), Vec3(-0.11f, -0.07f, -0.58f),
                      Vec3(0.08f, 0.18f, 0.7f), 5.0f);
    WithLeftHand(s, Vec3(0, 0.0f, 0.29f));
    return s;
}

// Finishes an arm whose handle runs along y. The box spans y -0.15 to `top`, so the golf club's
// 0.95 gives a height of 1.1 centred at 0.4. Width and depth are fixed, and the label stays at y
// 0.5 whatever the length.
ArmShape Melee(ItemType kind, MB& b, float top, float mass) {
    ArmShape s;
    s.kind = kind;
    s.mesh = b.Build();
    s.muzzle = Vec3(0, top, 0);
    s.boxCenter = Vec3(0, 0.5f * (top - 0.15f), 0);
    s.boxSize = Vec3(0.08f, top + 0.15f, 0.12f);
    s.mass = mass;
    s.labelPoint = Vec3(0, 0.5f, 0);
    return s;
}

ArmShape GolfClub() {
    MB b;
    TubeY(b, 0.016f, -0.12f, 0.16f, kBlack);
    TubeY(b, 0.008f, 0.16f, 0.9f, kSteel);
    // The iron head, turned out from the shaft, with its grooved face.
    b.BevelBox(Vec3(0.028f, 0.05f, 0.12f), 0.008f, kSteel,
               MB::At(Vec3(0, 0.92f, 0.045f), Quat::Euler(10, 0, 0)));
    // The head's side is at x 0.014, so this plate starts just under the surface and stands 0.002
    // out of it.
    Span(b, Vec3(0.0135f, 0.905f, 0.0f), Vec3(0.016f, 0.935f, 0.1f), kGunmetal);
    return Melee(ItemType::GolfClub, b, 0.95f, 1.0f);
}

ArmShape Katana() {
    MB b;
    TubeY(b, 0.017f, -0.16f, 0.11f, kWrap, 0.0f, 8);
    TubeY(b, 0.02f, -0.18f, -0.16f, kBrass, 0.0f, 8);
    // The round guard, then the blade: steel with a pale edge toward +z, cut at the tip.
    b.Cylinder(0.045f, 0.012f, 12, kBrass, MB::At(Vec3(0, 0.12f, 0)));
    Span(b, Vec3(-0.004f, 0.126f, -0.016f), Vec3(0.004f, 0.82f, 0.012f), kSteel);
    // The edge takes over where the blade's steel stops, at z 0.012, and is half as thick, which
    // makes the blade look ground down to it.
    Span(b, Vec3(-0.002f, 0.126f, 0.012f), Vec3(0.002f, 0.82f, 0.018f), Color::Hex(0xEEF1F5));
    // The tip is two flat triangles, one for each side of the blade. Their last two corners are
    // swapped so that the windings are opposite and each faces outward. The point is at y 0.9, the
    // same value passed to Melee as the top.
    b.Triangle(Vec3(0.004f, 0.82f, -0.016f), Vec3(0.004f, 0.82f, 0.018f), Vec3(0.004f, 0.9f, -0.016f),
               kSteel);
    b.Triangle(Vec3(-0.004f, 0.82f, -0.016f), Vec3(-0.004f, 0.9f, -0.016f), Vec3(-0.004f, 0.82f, 0.018f),
               kSteel);
    return Melee(ItemType::Katana, b, 0.9f, 1.0f);
}

// The static is built on the first call and lives until the program ends, so pointers into it can
// be kept. The enum values of the arms must be distinct and run from 0 to ArmKindCount - 1. A new
// kind needs the count raised and a line here, or its slot keeps a default shape with a null mesh.
const std::array<ArmShape, ArmKindCount>& All() {
    static const std::array<ArmShape, ArmKindCount> shapes = [] {
        std::array<ArmShape, ArmKindCount> a;
        a[static_cast<int>(ItemType::AssaultRifle)] = AssaultRifle();
        a[static_cast<int>(ItemType::FlameThrower)] = FlameThrower();
        a[static_cast<int>(ItemType::GolfClub)] = GolfClub();
        a[static_cast<int>(ItemType::Handgun)] = Handgun();
        a[static_cast<int>(ItemType::Katana)] = Katana();
        a[static_cast<int>(ItemType::Revolver)] = Revolver();
        a[static_cast<int>(ItemType::RocketLauncher)] = RocketLauncher();
        a[static_cast<int>(ItemType::ShotGun)] = ShotGun();
        a[static_cast<int>(ItemType::Sniper)] = Sniper();
        a[static_cast<int>(ItemType::Taser)] = Taser();
        return a;
    }();
    return shapes;
}
}  // namespace

const ArmShape* ArmShapeOf(ItemType kind) {
    const int value = static_cast<int>(kind);
    // The negative test has to come before the cast to size_t, which would turn -1 into a huge
    // index. With ten kinds, 9 is the last value accepted and 10 gives null.
    if (value < 0 || value >= ArmKindCount) return nullptr;
    return &All()[static_cast<size_t>(value)];
}
