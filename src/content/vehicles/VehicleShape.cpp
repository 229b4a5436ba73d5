#include "content/vehicles/VehicleShape.h"

#include <array>

#include "content/dizor/DizorBody.h"
#include "content/dizor/DizorClips.h"
#include "render/MeshBuilder.h"

namespace {
using MB = MeshBuilder;

constexpr Color kTyre = Color::Hex(0x1F2024);
constexpr Color kHub = Color::Hex(0xB0B6BE);
constexpr Color kChrome = Color::Hex(0xD5D9DE);
constexpr Color kDark = Color::Hex(0x2B2D30);
constexpr Color kGlass = Color::Hex(0x2F4858);
constexpr Color kLamp = Color::Hex(0xFFE29A);
constexpr Color kTailLamp = Color::Hex(0x9E1B14);

constexpr Color kScooterRed = Color::Hex(0xE03A2F);
constexpr Color kScooterCream = Color::Hex(0xF4F1EA);

constexpr Color kCab = Color::Hex(0x2F7FC8);
constexpr Color kCabDark = Color::Hex(0x23639E);
constexpr Color kCargo = Color::Hex(0xF2EFE8);
constexpr Color kStripe = Color::Hex(0xF0B75E);

constexpr Color kTankGreen = Color::Hex(0x5E8A3A);
constexpr Color kTankDark = Color::Hex(0x48702C);
constexpr Color kTrack = Color::Hex(0x34363A);

constexpr Color kPlaneWhite = Color::Hex(0xF6F8FA);
constexpr Color kPlaneTrim = Color::Hex(0xE74C3C);
constexpr Color kWindscreen = Color::Hex(0x7FD3F0);

// A box given by its min and max corners.
MB& Span(MB& b, const Vec3& lo, const Vec3& hi, const Color& c, const Quat& turn = Quat::identity()) {
    return b.Box(hi - lo, c, MB::At((lo + hi) * 0.5f, turn));
}
// A round part along x (an axle, a bar).
MB& TubeX(MB& b, float radius, float length, const Vec3& at, const Color& c, int sides = 10) {
    return b.Cylinder(radius, length, sides, c, MB::At(at, Quat::Euler(0, 0, 90)));
}
// A round part along z (a barrel, a fuselage).
MB& TubeZ(MB& b, float radius, float length, const Vec3& at, const Color& c, int sides = 10) {
    return b.Cylinder(radius, length, sides, c, MB::At(at, Quat::Euler(90, 0, 0)));
}

std::shared_ptr<Mesh> Wheel(float radius, float width, const Color& hub) {
    MB b;
    TubeX(b, radius, width, Vec3::zero(), kTyre, 14);
    TubeX(b, radius * 0.55f, width * 1.08f, Vec3::zero(), hub, 10);
    TubeX(b, radius * 0.18f, width * 1.16f, Vec3::zero(), kDark, 6);
    return b.Build();
}

VehicleShape::Box Around(const Vec3& lo, const Vec3& hi) {
    return {(lo + hi) * 0.5f, hi - lo};
}

// A small step-through scooter: floorboard, leg shield, cowled rear over the engine, a tall
// steering column with the headlamp, both wheels small.
VehicleShape Scooter() {
    VehicleShape s;
    s.kind = ItemType::Scooter;
    s.wheelRadius = 0.25f;
    s.wheel = Wheel(s.wheelRadius, 0.13f, kHub);
    s.wheels = {{Vec3(0, 0.25f, 0.62f), true, false}, {Vec3(0, 0.25f, -0.6f), false, true}};
    MB b;
    Span(b, Vec3(-0.17f, 0.26f, -0.2f), Vec3(0.17f, 0.33f, 0.4f), kDark);
    b.BevelBox(Vec3(0.44f, 0.36f, 0.66f), 0.08f, kScooterRed, MB::At(Vec3(0, 0.52f, -0.46f)));
    b.BevelBox(Vec3(0.34f, 0.1f, 0.58f), 0.04f, kDark, MB::At(Vec3(0, 0.74f, -0.36f)));
    b.BevelBox(Vec3(0.42f, 0.62f, 0.1f), 0.03f, kScooterRed,
               MB::At(Vec3(0, 0.6f, 0.4f), Quat::Euler(-14, 0, 0)));
    b.BevelBox(Vec3(0.3f, 0.5f, 0.04f), 0.02f, kScooterCream,
               MB::At(Vec3(0, 0.6f, 0.345f), Quat::Euler(-14, 0, 0)));
    b.Cylinder(0.035f, 0.8f, 8, kChrome, MB::At(Vec3(0, 0.66f, 0.53f), Quat::Euler(-15, 0, 0)));
    Span(b, Vec3(-0.08f, 0.45f, 0.46f), Vec3(0.08f, 0.52f, 0.84f), kScooterRed);
    b.BevelBox(Vec3(0.24f, 0.15f, 0.16f), 0.04f, kScooterRed, MB::At(Vec3(0, 1.02f, 0.44f)));
    Span(b, Vec3(-0.06f, 0.99f, 0.52f), Vec3(0.06f, 1.07f, 0.545f), kLamp);
    TubeX(b, 0.022f, 0.64f, Vec3(0, 1.1f, 0.42f), kChrome);
    TubeX(b, 0.03f, 0.1f, Vec3(0.3f, 1.1f, 0.42f), kTyre);
    TubeX(b, 0.03f, 0.1f, Vec3(-0.3f, 1.1f, 0.42f), kTyre);
    Span(b, Vec3(-0.07f, 0.58f, -0.82f), Vec3(0.07f, 0.64f, -0.78f), kTailLamp);
    Span(b, Vec3(-0.04f, 0.25f, -0.72f), Vec3(0.04f, 0.44f, -0.5f), kChrome);
    s.body = b.Build();
    s.colliders = {Around(Vec3(-0.22f, 0.36f, -0.8f), Vec3(0.22f, 0.8f, 0.5f)),
                   Around(Vec3(-0.2f, 0.8f, 0.3f), Vec3(0.2f, 1.12f, 0.55f))};
    s.trigger = Around(Vec3(-0.5f, 0.2f, -1.05f), Vec3(0.5f, 1.4f, 1.05f));
    s.mass = 140.0f;
    s.centerOfMass = Vec3(0, 0.4f, 0);
    DizorPose pose = DizorClips::Seated();
    pose.Spine(6.0f);
    pose.Legs(58.0f, 8.0f, 62.0f, 0.0f);
    pose.Arms(62.0f, 14.0f, 22.0f);
    s.rider = PosedDizorMesh(pose);
    s.seat = Vec3(0, 0.66f, -0.36f);
    s.cameraPoint = Vec3(0, 0.5f, -0.8f);
    s.letGo = Vec3(0.9f, 0.6f, 0);
    s.labelPoint = Vec3(0, 1.9f, 0);
    s.probes = {Vec3(0, 0.6f, 0)};
    return s;
}

// A box truck: a blue cab with open side windows (Dizor shows at the wheel) and a tall white
// cargo box with an amber stripe.
VehicleShape Truck() {
    VehicleShape s;
    s.kind = ItemType::Truck;
    s.wheelRadius = 0.5f;
    s.wheel = Wheel(s.wheelRadius, 0.36f, kHub);
    s.wheels = {{Vec3(1.0f, 0.5f, 2.05f), true, false},
                {Vec3(-1.0f, 0.5f, 2.05f), true, false},
                {Vec3(1.0f, 0.5f, -1.75f), false, true},
                {Vec3(-1.0f, 0.5f, -1.75f), false, true}};
    MB b;
    // The frame and bumpers.
    Span(b, Vec3(-0.8f, 0.55f, -3.1f), Vec3(0.8f, 0.8f, 3.05f), kDark);
    Span(b, Vec3(-1.15f, 0.45f, 3.0f), Vec3(1.15f, 0.7f, 3.2f), kChrome);
    Span(b, Vec3(-1.15f, 0.5f, -3.25f), Vec3(1.15f, 0.7f, -3.1f), kDark);
    // The cab: the lower body, the pillars and the roof round open windows.
    Span(b, Vec3(-1.15f, 0.8f, 1.45f), Vec3(1.15f, 1.75f, 3.05f), kCab);
    Span(b, Vec3(-1.12f, 1.05f, 3.05f), Vec3(1.12f, 1.3f, 3.1f), kDark);
    Span(b, Vec3(-0.9f, 1.4f, 3.06f), Vec3(-0.6f, 1.55f, 3.12f), kLamp);
    Span(b, Vec3(0.6f, 1.4f, 3.06f), Vec3(0.9f, 1.55f, 3.12f), kLamp);
    for (float x : {-1.08f, 1.08f}) {
        Span(b, Vec3(x - 0.07f, 1.75f, 2.86f), Vec3(x + 0.07f, 2.6f, 3.0f), kCabDark);
        Span(b, Vec3(x - 0.07f, 1.75f, 1.45f), Vec3(x + 0.07f, 2.6f, 1.6f), kCabDark);
    }
    Span(b, Vec3(-1.0f, 1.75f, 2.96f), Vec3(1.0f, 2.45f, 3.0f), kGlass, Quat::identity());
    Span(b, Vec3(-1.15f, 2.6f, 1.45f), Vec3(1.15f, 2.75f, 3.05f), kCab);
    Span(b, Vec3(-1.15f, 1.75f, 1.45f), Vec3(1.15f, 2.6f, 1.55f), kCabDark);
    // The wheel and the seat.
    b.Cylinder(0.22f, 0.05f, 10, kDark, MB::At(Vec3(-0.5f, 1.75f, 2.55f), Quat::Euler(-60, 0, 0)));
    Span(b, Vec3(-0.9f, 1.0f, 1.6f), Vec3(-0.1f, 1.5f, 2.0f), kDark);
    // The cargo box.
    Span(b, Vec3(-1.2f, 0.8f, -3.1f), Vec3(1.2f, 3.3f, 1.35f), kCargo);
    Span(b, Vec3(-1.21f, 1.6f, -3.0f), Vec3(1.21f, 1.85f, 1.25f), kStripe);
    Span(b, Vec3(-1.1f, 0.9f, -3.12f), Vec3(1.1f, 3.2f, -3.1f), Color::Hex(0xDAD6CE));
    Span(b, Vec3(-0.9f, 0.85f, -3.14f), Vec3(-0.7f, 0.95f, -3.1f), kTailLamp);
    Span(b, Vec3(0.7f, 0.85f, -3.14f), Vec3(0.9f, 0.95f, -3.1f), kTailLamp);
    // Mudguards over the wheels.
    for (float x : {-1.0f, 1.0f})
        for (float z : {2.05f, -1.75f})
            Span(b, Vec3(x - 0.22f, 1.02f, z - 0.62f), Vec3(x + 0.22f, 1.1f, z + 0.62f), kDark);
    s.body = b.Build();
    s.colliders = {Around(Vec3(-1.2f, 0.7f, -3.2f), Vec3(1.2f, 3.3f, 1.4f)),
                   Around(Vec3(-1.15f, 0.7f, 1.4f), Vec3(1.15f, 2.75f, 3.2f))};
    s.trigger = Around(Vec3(-1.5f, 0.3f, -3.5f), Vec3(1.5f, 3.4f, 3.6f));
    s.mass = 700.0f;
    s.centerOfMass = Vec3(0, 0.55f, 0.2f);
    s.rider = PosedDizorMesh(DizorClips::Seated());
    s.seat = Vec3(-0.5f, 1.45f, 1.8f);
    s.cameraPoint = Vec3(0, 4.6f, -4.5f);
    s.letGo = Vec3(1.9f, 1.0f, 1.8f);
    s.labelPoint = Vec3(0, 4.1f, 0);
    s.probes = {Vec3(0, 1.8f, -0.8f), Vec3(0, 1.8f, 2.3f)};
    return s;
}

// A green tank: the hull on four big road wheels each side of dark skirts, a turret with a long
// barrel, Dizor up to his waist in the open hatch.
VehicleShape Tank() {
    VehicleShape s;
    s.kind = ItemType::Tank;
    s.wheelRadius = 0.5f;
    s.wheel = Wheel(s.wheelRadius, 0.5f, kTankDark);
    for (float x : {1.25f, -1.25f})
        for (float z : {1.7f, 0.55f, -0.6f, -1.75f})
            s.wheels.push_back({Vec3(x, 0.5f, z), z > 1.0f, true});
    MB b;
    // The tracks as a dark band round the wheels, open at the sides so the wheels show.
    for (float x : {1.25f, -1.25f}) {
        Span(b, Vec3(x - 0.28f, 0.95f, -2.4f), Vec3(x + 0.28f, 1.05f, 2.4f), kTrack);
        Span(b, Vec3(x - 0.28f, 0.0f, -2.1f), Vec3(x + 0.28f, 0.08f, 2.1f), kTrack);
        b.Box(Vec3(0.56f, 0.1f, 0.75f), kTrack, MB::At(Vec3(x, 0.55f, 2.47f), Quat::Euler(-60, 0, 0)));
        b.Box(Vec3(0.56f, 0.1f, 0.75f), kTrack, MB::At(Vec3(x, 0.55f, -2.47f), Quat::Euler(60, 0, 0)));
    }
    // The hull, its sloped glacis and the skirts over the tracks.
    Span(b, Vec3(-0.95f, 0.55f, -2.5f), Vec3(0.95f, 1.45f, 2.1f), kTankGreen);
    b.Box(Vec3(1.9f, 0.12f, 0.9f), kTankDark, MB::At(Vec3(0, 1.25f, 2.45f), Quat::Euler(28, 0, 0)));
    Span(b, Vec3(-0.95f, 0.6f, 2.1f), Vec3(0.95f, 1.1f, 2.55f), kTankGreen);
    for (float x : {1.3f, -1.3f})
        Span(b, Vec3(x - 0.35f, 1.05f, -2.5f), Vec3(x + 0.35f, 1.2f, 2.5f), kTankDark);
    Span(b, Vec3(-0.6f, 1.45f, -2.45f), Vec3(0.6f, 1.6f, -1.6f), kTankDark);
    Span(b, Vec3(0.65f, 1.45f, 1.9f), Vec3(0.85f, 1.55f, 2.1f), kLamp);
    Span(b, Vec3(-0.85f, 1.45f, 1.9f), Vec3(-0.65f, 1.55f, 2.1f), kLamp);
    s.body = b.Build();
    MB t;
    t.BevelBox(Vec3(1.7f, 0.6f, 2.1f), 0.18f, kTankGreen, MB::At(Vec3(0, 0.3f, -0.1f)));
    Span(t, Vec3(-0.35f, 0.1f, 0.9f), Vec3(0.35f, 0.5f, 1.25f), kTankDark);
    TubeZ(t, 0.1f, 2.6f, Vec3(0, 0.3f, 2.45f), kTankDark);
    TubeZ(t, 0.14f, 0.35f, Vec3(0, 0.3f, 3.6f), kTankDark);
    // The open hatch ring and its lid thrown back.
    t.Cylinder(0.36f, 0.1f, 12, kTrack, MB::At(Vec3(0.3f, 0.63f, -0.3f)));
    t.Cylinder(0.34f, 0.06f, 12, kTankDark, MB::At(Vec3(-0.2f, 0.75f, -0.3f), Quat::Euler(0, 0, 70)));
    Span(t, Vec3(-0.55f, 0.6f, -0.7f), Vec3(-0.35f, 0.95f, -0.6f), kTrack);
    s.turret = t.Build();
    s.turretPivot = Vec3(0, 1.45f, -0.2f);
    s.muzzle = Vec3(0, 0.3f, 3.85f);
    s.colliders = {Around(Vec3(-1.55f, 0.4f, -2.6f), Vec3(1.55f, 1.5f, 2.6f)),
                   Around(Vec3(-0.85f, 1.5f, -1.4f), Vec3(0.85f, 2.1f, 0.9f))};
    s.trigger = Around(Vec3(-1.85f, 0.2f, -2.9f), Vec3(1.85f, 2.4f, 3.1f));
    s.mass = 1400.0f;
    s.centerOfMass = Vec3(0, 0.6f, 0);
    DizorPose pose = DizorClips::Seated();
    // Up to his waist out of the hatch, forearms on its rim.
    pose.Hips(0.0f, 0);
    pose.Spine(4.0f);
    pose.Legs(20.0f, 6.0f, 30.0f, 0.0f);
    pose.Arms(30.0f, 28.0f, 80.0f);
    s.rider = PosedDizorMesh(pose);
    s.seat = Vec3(0.3f, 0.25f, -0.3f);
    s.cameraPoint = Vec3(0, 2.0f, -3.5f);
    s.letGo = Vec3(2.3f, 1.0f, 0);
    s.labelPoint = Vec3(0, 3.6f, 0);
    s.probes = {Vec3(0, 1.2f, 0)};
    return s;
}

// A small white high-wing propeller aeroplane on a tricycle undercarriage, Dizor in the open
// cockpit under the wing.
VehicleShape AirPlane() {
    VehicleShape s;
    s.kind = ItemType::AirPlane;
    s.wheelRadius = 0.25f;
    MB b;
    const float axle = 0.25f;
    // Fuselage: a body tapering into the tail boom.
    b.BevelBox(Vec3(1.1f, 1.1f, 2.6f), 0.2f, kPlaneWhite, MB::At(Vec3(0, 1.15f, 0.6f)));
    b.BevelBox(Vec3(0.9f, 0.9f, 0.6f), 0.2f, kPlaneWhite, MB::At(Vec3(0, 1.15f, 2.05f)));
    b.BevelBox(Vec3(0.6f, 0.55f, 3.2f), 0.12f, kPlaneWhite, MB::At(Vec3(0, 1.35f, -2.2f)));
    b.Box(Vec3(0.62f, 0.5f, 1.0f), kPlaneWhite, MB::At(Vec3(0, 1.28f, -0.9f), Quat::Euler(-10, 0, 0)));
    b.Cone(0.25f, 0.35f, 10, kPlaneTrim, MB::At(Vec3(0, 1.15f, 2.5f), Quat::Euler(90, 0, 0)));
    // A red cheat line down each side.
    Span(b, Vec3(-0.56f, 1.0f, -0.7f), Vec3(0.56f, 1.12f, 2.3f), kPlaneTrim);
    Span(b, Vec3(-0.31f, 1.3f, -3.8f), Vec3(0.31f, 1.4f, -0.7f), kPlaneTrim);
    // The windscreen ahead of the open cockpit.
    b.Box(Vec3(0.9f, 0.4f, 0.06f), kWindscreen, MB::At(Vec3(0, 1.85f, 1.1f), Quat::Euler(-35, 0, 0)));
    // The high wing on two struts, tips in red.
    Span(b, Vec3(-4.2f, 2.1f, -0.1f), Vec3(4.2f, 2.24f, 1.25f), kPlaneWhite);
    Span(b, Vec3(-4.25f, 2.08f, -0.12f), Vec3(-3.7f, 2.26f, 1.27f), kPlaneTrim);
    Span(b, Vec3(3.7f, 2.08f, -0.12f), Vec3(4.25f, 2.26f, 1.27f), kPlaneTrim);
    for (float x : {-1.0f, 1.0f}) {
        Span(b, Vec3(-0.1f, 1.7f, 0.35f), Vec3(0.1f, 2.1f, 0.55f), kPlaneWhite);
        b.Box(Vec3(0.06f, 1.3f, 0.1f), kHub,
              MB::At(Vec3(x * 1.1f, 1.5f, 0.6f), Quat::Euler(0, 0, x * 48.0f)));
    }
    // The tail: fin with its rudder, and the tailplane.
    Span(b, Vec3(-0.05f, 1.4f, -3.9f), Vec3(0.05f, 2.5f, -3.1f), kPlaneWhite);
    Span(b, Vec3(-0.06f, 1.5f, -4.05f), Vec3(0.06f, 2.45f, -3.85f), kPlaneTrim);
    Span(b, Vec3(-1.6f, 1.32f, -3.9f), Vec3(1.6f, 1.42f, -3.2f), kPlaneWhite);
    // The undercarriage: the nose wheel and the main pair on their legs.
    const std::array<Vec3, 3> gear = {Vec3(0, axle, 2.0f), Vec3(0.95f, axle, 0.1f), Vec3(-0.95f, axle, 0.1f)};
    // The wheels themselves turn on their own, as the wheel mesh.
    s.wheel = Wheel(s.wheelRadius, 0.16f, kHub);
    for (const Vec3& w : gear) {
        const Vec3 top = w.z > 1.0f ? Vec3(0, 0.72f, 2.0f) : Vec3(w.x * 0.5f, 0.7f, 0.2f);
        const Vec3 mid = (w + top) * 0.5f;
        b.Box(Vec3(0.06f, (top - w).Magnitude(), 0.06f), kHub,
              MB::At(mid, Quat::FromToRotation(Vec3::up(), (top - w).Normalized())));
    }
    s.body = b.Build();
    MB p;
    p.Box(Vec3(0.12f, 1.7f, 0.06f), kDark, MB::At(Vec3::zero()));
    p.Box(Vec3(0.12f, 1.7f, 0.06f), kDark, MB::At(Vec3::zero(), Quat::Euler(0, 0, 90)));
    p.Cone(0.14f, 0.22f, 8, kPlaneTrim, MB::At(Vec3(0, 0, 0.1f), Quat::Euler(90, 0, 0)));
    s.propeller = p.Build();
    s.propellerAt = Vec3(0, 1.15f, 2.72f);
    // The boxes sit above the wheels' bottoms; round wheels roll the plane on the street.
    s.colliders = {Around(Vec3(-0.55f, 0.6f, -0.7f), Vec3(0.55f, 1.75f, 2.4f)),
                   Around(Vec3(-0.3f, 1.1f, -4.0f), Vec3(0.3f, 1.65f, -0.7f)),
                   Around(Vec3(-4.2f, 2.08f, -0.1f), Vec3(4.2f, 2.26f, 1.25f))};
    for (const Vec3& w : gear)
        s.wheels.push_back({w, false, false});
    s.trigger = Around(Vec3(-4.4f, 0.3f, -4.2f), Vec3(4.4f, 2.6f, 3.0f));
    s.mass = 700.0f;
    s.centerOfMass = Vec3(0, 1.0f, 0.5f);
    DizorPose pose = DizorClips::Seated();
    pose.Arms(38.0f, 12.0f, 56.0f);
    s.rider = PosedDizorMesh(pose);
    s.seat = Vec3(0, 0.95f, 0.35f);
    s.cameraPoint = Vec3(0, 2.2f, -6.0f);
    s.letGo = Vec3(0, 0.8f, -1.9f);
    s.labelPoint = Vec3(0, 3.4f, 0);
    s.probes = {Vec3(0, 1.2f, 0.6f), Vec3(2.8f, 2.15f, 0.6f), Vec3(-2.8f, 2.15f, 0.6f)};
    return s;
}
}  // namespace

const VehicleShape* VehicleShapeOf(ItemType kind) {
    static const std::array<VehicleShape, VehicleKindCount> shapes = {Scooter(), Truck(), Tank(), AirPlane()};
    for (const VehicleShape& s : shapes)
        if (s.kind == kind) return &s;
    return nullptr;
}
