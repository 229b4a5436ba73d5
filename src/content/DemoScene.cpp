/*
 * Builds the whole demo in code, with no model files: mesh builders collect coloured shapes, and
 * Place hangs each finished mesh on a new scene object. The colour is in the shapes, so one plain
 * white material setup serves nearly everything. The steps share only the scene and none looks up
 * what another made. After the build, the orbiter moves the flyer, and the particle and trail
 * components animate the rest of the effects.
 */
#include "content/DemoScene.h"

#include <memory>

#include "content/DemoOrbiter.h"
#include "content/DemoUi.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/LineRenderer.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderSettings.h"
#include "render/TrailRenderer.h"
#include "render/Water.h"
#include "scene/Engine.h"

namespace {
constexpr Color kGrass = Color::Hex(0x7BC257);
constexpr Color kPavement = Color::Hex(0xB9B4AA);
constexpr Color kAsphalt = Color::Hex(0x3B3F46);
constexpr Color kRoadLine = Color::Hex(0xF2E9C9);
constexpr Color kWindow = Color::Hex(0x2F4858);
constexpr Color kWindowLit = Color::Hex(0xFFE29A);
constexpr Color kRoof = Color::Hex(0x6B6E76);
constexpr Color kTrunk = Color::Hex(0x8A5A3B);
constexpr Color kWalls[] = {Color::Hex(0xE8D7B9), Color::Hex(0xD98C6A), Color::Hex(0xA9C1D9),
                            Color::Hex(0xC9C2E8), Color::Hex(0xF0B75E), Color::Hex(0x9FD3C7)};

std::shared_ptr<Material> Plain() {
    return Material::Create(Color::white());
}

// The mesh and material arrive by value and are moved into the renderer. A caller that passes a
// named pointer keeps its own share, which is how the crates and trees reuse one mesh.
SceneObject& Place(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> material, const Vec3& position,
                   const Quat& rotation = Quat::identity()) {
    SceneObject& obj = scene.CreateObject(name);
    obj.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    obj.transform().SetPositionAndRotation(position, rotation);
    return obj;
}

void SetLook() {
    // These settings are static and outlive a scene, so the reset clears what an earlier one left.
    // It has to come before the values below.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::Hex(0xCFE0EA);
    // The sky at the horizon takes the fog's colour, so distant shapes fade into it without a
    // visible edge.
    RenderSettings::skyHorizonColor = RenderSettings::fogColor;
    RenderSettings::fogStartDistance = 25.0f;
    RenderSettings::fogEndDistance = 140.0f;
    RenderSettings::shadows = ShadowQuality::All;
    RenderSettings::shadowDistance = 50.0f;
    RenderSettings::shadowResolution = ShadowResolution::Low;
}

void AddCameraAndSun(Scene& scene) {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.transform().SetPosition({-2.0f, 9.5f, -21.0f});
    // The position is set first because the direction to the target depends on it.
    cam.transform().LookAt({1.0f, 1.5f, 6.0f});
    cam.AddComponent<Camera>().fieldOfView = 55.0f;

    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(Quat::LookRotation(Vec3(0.55f, -0.75f, 0.45f).Normalized()));
    sun.AddComponent<Light>();
}

void AddGround(Scene& scene) {
    MeshBuilder ground;
    ground.Plane({140, 50}, kGrass, MeshBuilder::At({0, 0, -5}), 1);
    ground.Box({140, 0.2f, 6}, kPavement, MeshBuilder::At({0, 0.0f, 19}));
    // Boxes are placed by their centres, so the road's top is at 0.02 + 0.05 = 0.07. The dashes
    // below reach 0.03 + 0.06 = 0.09, and that small step keeps the two surfaces from flickering
    // through each other.
    ground.Box({140, 0.1f, 5}, kAsphalt, MeshBuilder::At({0, 0.02f, -9}));
    for (int i = -6; i <= 6; ++i)
        ground.Box({2.2f, 0.12f, 0.25f}, kRoadLine, MeshBuilder::At({i * 5.0f, 0.03f, -9}));
    Place(scene, "Ground", ground.Build(), Plain(), Vec3::zero());

    SceneObject& sea = scene.CreateObject("Sea (detailed)");
    sea.AddComponent<Water>(Water::Quality::Detailed, Vec2(240, 200));
    // The sea is 200 deep and centred on z 122, so it begins at z 22, where the pavement ends (19
    // + 3).
    sea.transform().SetPosition({0, -0.25f, 122});

    MeshBuilder rim;
    rim.Box({6.4f, 0.5f, 6.4f}, kPavement, MeshBuilder::At({0, 0.25f, 0}));
    Place(scene, "Pond rim", rim.Build(), Plain(), {-14, 0, 6});
    SceneObject& pond = scene.CreateObject("Pond (simple water)");
    pond.AddComponent<Water>(Water::Quality::Simple, Vec2(5.6f, 5.6f));
    // The rim is a solid block whose top is at 0.5, so the water lies just above it. It is 0.8
    // narrower than the block, which leaves a border of 0.4 on each side.
    pond.transform().SetPosition({-14, 0.52f, 6});
}

// The origin is at the middle of the base, so a tower placed at height 0 stands on the ground. The
// seed only shifts which windows are lit.
std::shared_ptr<Mesh> Tower(const Color& wall, int floors, int seed) {
    MeshBuilder b;
    const float floorH = 1.6f, w = 4.0f;
    const float h = floors * floorH;
    b.Box({w, h, w}, wall, MeshBuilder::At({0, h * 0.5f, 0}));
    for (int f = 0; f < floors; ++f)
        for (int side = 0; side < 4; ++side)
            for (int k = 0; k < 3; ++k) {
                // Plain arithmetic instead of random numbers, so the same windows are lit on every
                // run. Seed 1, floor 0, side 1, k 0 gives 7 + 0 + 3 + 0 = 10, which divides by 5,
                // so that window is lit.
                const bool lit = (seed * 7 + f * 5 + side * 3 + k) % 5 == 0;
                const Quat turn = Quat::Euler(0, 90.0f * side, 0);
                // The window is laid out on the front wall and then turned about the tower's axis
                // to its own side. Its centre is 0.03 outside the wall and it is 0.1 thick, so it
                // sinks in by 0.02 and stands out by 0.08.
                b.Box(
                    {0.7f, 0.8f, 0.1f}, lit ? kWindowLit : kWindow,
                    MeshBuilder::At(turn * Vec3((k - 1) * 1.2f, f * floorH + 0.9f, -w * 0.5f - 0.03f), turn));
            }
    // The slab fills h to h + 0.3 and overhangs by 0.15. The box and the cylinder below both start
    // at h + 0.3, so they rest on it.
    b.Box({w + 0.3f, 0.3f, w + 0.3f}, kRoof, MeshBuilder::At({0, h + 0.15f, 0}));
    b.Box({1.0f, 0.8f, 1.0f}, kRoof, MeshBuilder::At({0.8f, h + 0.7f, 0.6f}));
    b.Cylinder(0.5f, 1.0f, 8, kWalls[2], MeshBuilder::At({-1.0f, h + 0.8f, -0.8f}));
    return b.Build();
}

void AddBuildings(Scene& scene) {
    const int floors[] = {7, 4, 10, 5};
    // Towers are 4 wide and 6.5 apart, which leaves gaps of 2.5. The index shift gives them wall
    // colours 1 to 4.
    for (int i = 0; i < 4; ++i)
        Place(scene, "Tower", Tower(kWalls[i + 1], floors[i], i), Plain(), {-9.0f + i * 6.5f, 0, 12});

    auto boxMaterial = Plain();
    MeshBuilder crate;
    crate.BevelBox({1.6f, 1.6f, 1.6f}, 0.18f, kWalls[4]);
    auto crateMesh = crate.Build();
    Place(scene, "Crate", crateMesh, boxMaterial, {-3, 0.8f, -1}, Quat::Euler(0, 20, 0));
    Place(scene, "Crate", crateMesh, boxMaterial, {-1.2f, 0.8f, -2.4f}, Quat::Euler(0, -10, 0));
    // The height is 0.8 + 1.6, so this crate rests on the other two.
    Place(scene, "Crate", crateMesh, boxMaterial, {-2.1f, 2.4f, -1.7f}, Quat::Euler(0, 35, 0));

    // Highlighted the way a locked-on target is.
    auto highlighted = Material::Create(Color::white())->OutlineVariant(Color::Hex(0xFFD23F), 0.08f);
    MeshBuilder block;
    block.BevelBox({2.2f, 2.2f, 2.2f}, 0.25f, kWalls[2]);
    Place(scene, "Highlighted block", block.Build(), highlighted, {5, 1.1f, -2}, Quat::Euler(0, 30, 0));

    MeshBuilder shapes;
    shapes.Sphere(1.1f, 10, 6, Color::Hex(0xE74C3C), MeshBuilder::At({0, 1.1f, 0}));
    Place(scene, "Ball", shapes.Build(), Plain(), {1.0f, 0, -5.0f});
    MeshBuilder pillar;
    pillar.Cylinder(0.7f, 3.0f, 10, kWalls[5], MeshBuilder::At({0, 1.5f, 0}));
    // The cone is 1.2 high and centred at 3.6, so its base meets the pillar's top at 3.0.
    pillar.Cone(1.0f, 1.2f, 10, kWalls[3], MeshBuilder::At({0, 3.6f, 0}));
    Place(scene, "Pillar", pillar.Build(), Plain(), {9.5f, 0, 3.0f});
    MeshBuilder capsule;
    capsule.Capsule(0.5f, 1.8f, 12, Color::Hex(0x2C3E50), MeshBuilder::At({0, 0.9f, 0}));
    Place(scene, "Capsule", capsule.Build(), Plain(), {3.0f, 0, -6.5f});
}

void AddTrees(Scene& scene) {
    // One mesh and one material: the renderer draws them all in one instanced call.
    MeshBuilder tree;
    // The parts overlap on purpose: the trunk ends at 1.4, the ball spans 1 to 3 and the cone
    // starts at 2.35, so no gap shows between them.
    tree.Cylinder(0.18f, 1.4f, 6, kTrunk, MeshBuilder::At({0, 0.7f, 0}));
    tree.Sphere(1.0f, 7, 5, Color::Hex(0x3E8E41), MeshBuilder::At({0, 2.0f, 0}));
    tree.Cone(0.8f, 1.3f, 7, Color::Hex(0x5FAE3C), MeshBuilder::At({0, 3.0f, 0}));
    auto mesh = tree.Build();
    auto material = Plain();
    for (int i = 0; i < 12; ++i) {
        const float x = -30.0f + i * 5.2f;
        // The rows stand at z -13.5, -12.7 and -11.9, just short of the road's edge at -11.5. The
        // differing turns hide that the mesh is the same.
        Place(scene, "Tree", mesh, material, {x, 0, -13.5f + (i % 3) * 0.8f}, Quat::Euler(0, i * 37.0f, 0));
    }
    for (int i = 0; i < 5; ++i)
        Place(scene, "Tree", mesh, material, {-20.0f + i * 2.5f, 0, 3.0f + (i % 2) * 2.5f});
}

void AddEffects(Scene& scene) {
    SceneObject& fountain = scene.CreateObject("Fountain");
    // The turn points the object's forward axis straight up, so the jet rises from just above the
    // pond's surface.
    fountain.transform().SetPositionAndRotation({-14, 0.7f, 6}, Quat::Euler(-90, 0, 0));
    auto& ps = fountain.AddComponent<ParticleSystem>();
    ps.rateOverTime = 90.0f;
    // The burst at time 0 fills the jet at once. After that about 90 x 1.6 = 144 particles are
    // alive at a time.
    ps.bursts = {{0.0f, 40}};
    ps.startSpeed = 7.0f;
    ps.startLifetime = 1.6f;
    ps.startSize = 0.35f;
    ps.sizeOverLifetimeEnd = 0.3f;
    ps.shapeAngle = 12.0f;
    ps.gravityModifier = 0.8f;
    ps.startColor = Color(0.85f, 0.95f, 1.0f, 0.9f);
    ps.colorOverLifetimeEnd = Color(1, 1, 1, 0.1f);

    SceneObject& flyer = scene.CreateObject("Flyer");
    MeshBuilder body;
    body.Sphere(0.35f, 8, 5, Color::Hex(0xE74C3C));
    flyer.AddComponent<MeshRenderer>(body.Build(), Plain());
    auto& orbit = flyer.AddComponent<DemoOrbiter>();
    orbit.center = {2.5f, 4.5f, 3.0f};
    orbit.startDegrees = 200.0f;
    auto& trail = flyer.AddComponent<TrailRenderer>();
    // At the orbiter's default 160 degrees a second, 1.2 seconds of trail covers 192 degrees, a
    // little over half the circle.
    trail.time = 1.2f;
    trail.startWidth = 0.45f;
    trail.startColor = Color::Hex(0xFFD23F);
    trail.endColor = Color::Hex(0xE74C3C, 0.0f);

    SceneObject& spark = scene.CreateObject("Spark");
    auto& line = spark.AddComponent<LineRenderer>();
    // The object is left at the origin, so these points can be read as scene coordinates.
    line.positions = {{7.0f, 0.3f, -6.0f}, {7.6f, 1.2f, -6.2f}, {7.1f, 1.9f, -6.0f},
                      {7.9f, 2.8f, -6.3f}, {7.3f, 3.6f, -6.0f}, {8.0f, 4.6f, -6.1f}};
    line.startWidth = 0.14f;
    line.endWidth = 0.06f;
    line.startColor = Color::Hex(0x7FF9FF);
    line.endColor = Color::Hex(0x2AD4FF, 0.7f);
}
}  // namespace

void BuildDemoScene(Scene& scene) {
    SetLook();
    AddCameraAndSun(scene);
    AddGround(scene);
    AddBuildings(scene);
    AddTrees(scene);
    AddEffects(scene);
    BuildDemoUi(scene);
}
