/*
 * Dresses scene objects with the particles, lines, trails and meshes of shots, flames, lightning,
 * explosions and rockets. Most functions add components and children to the object they are given,
 * and some return the emitter or the end point for the caller to drive; SniperTrail instead wraps
 * its setup in a Template. Meshes and materials are kept in statics, built once and shared by the
 * copies, so changing one at run time affects the others.
 */
#include "content/effects/ArmEffects.h"

#include <cmath>

#include "content/effects/FlashStar.h"
#include "content/effects/JaggedLine.h"
#include "game/core/TimedDestroy.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"
#include "render/LineRenderer.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/TrailRenderer.h"
#include "scene/Engine.h"

namespace ArmEffects {
namespace {
constexpr Color kFlashYellow = Color::Hex(0xFFE14D);
constexpr Color kFlameOrange = Color::Hex(0xFF8A1E);
constexpr Color kBoltCyan = Color::Hex(0x6FF3FF);
constexpr Color kSmoke = Color::Hex(0x8C8C8C);

std::shared_ptr<Material> Glow() {
    static const std::shared_ptr<Material> m = [] {
        auto g = Material::Create(Color::white(), false);
        g->name = "Glow";
        g->castShadows = false;
        g->receiveShadows = false;
        return g;
    }();
    return m;
}

// A flat six-pointed star facing +z, seen from both sides.
std::shared_ptr<Mesh> StarMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        constexpr int kPoints = 6;
        constexpr float kOuter = 0.2f, kInner = 0.06f;
        const Vec3 centre(0, 0, 0.03f);
        // Twelve wedges of 30 degrees: an even one runs from a tip at 0.2 to a notch at 0.06, an
        // odd one back out to the next tip. The centre stands 0.03 in front of the rim.
        for (int i = 0; i < kPoints * 2; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / (kPoints * 2);
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / (kPoints * 2);
            const float r0 = i % 2 == 0 ? kOuter : kInner, r1 = i % 2 == 0 ? kInner : kOuter;
            const Vec3 p0(std::cos(a0) * r0, std::sin(a0) * r0, 0),
                p1(std::cos(a1) * r1, std::sin(a1) * r1, 0);
            const Color c = i % 2 == 0 ? kFlashYellow : Color::Hex(0xFFF6C0);
            b.Triangle(centre, p0, p1, c);
            b.Triangle(centre, p1, p0, c);
        }
        return b.Build();
    }();
    return mesh;
}

// Starts silent: nothing plays by itself and the rate is 0, so particles need a rate or a burst
// set later.
ParticleSystem& Emitter(SceneObject& obj) {
    ParticleSystem& ps = obj.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.rateOverTime = 0.0f;
    return ps;
}
}  // namespace

ParticleSystem& MuzzleFlash(SceneObject& muzzle, bool stream) {
    ParticleSystem& ps = Emitter(muzzle);
    ps.loop = stream;
    ps.duration = stream ? 1.0f : 0.1f;
    // A stream gives 40 particles a second, and with a life of 0.09 about 4 of them are alive at a
    // time; a single shot gives 8 at once.
    if (stream)
        ps.rateOverTime = 40.0f;
    else
        ps.bursts = {{0.0f, 8}};
    ps.startLifetime = 0.09f;
    ps.startSpeed = 6.0f;
    ps.startSize = 0.09f;
    ps.variation = 0.4f;
    ps.startColor = kFlashYellow;
    ps.shapeAngle = 18.0f;
    ps.sizeOverLifetimeEnd = 0.3f;
    ps.colorOverLifetimeEnd = Color(1.0f, 0.6f, 0.3f, 0.0f);
    SceneObject& starObj = muzzle.CreateChild("Star");
    MeshRenderer& star = starObj.AddComponent<MeshRenderer>(StarMesh(), Glow());
    star.SetEnabled(false);
    FlashStar& flash = muzzle.AddComponent<FlashStar>();
    flash.emitter = Ref<ParticleSystem>(ps);
    flash.star = Ref<Renderer>(star);
    return ps;
}

ParticleSystem& Flame(SceneObject& nozzle) {
    ParticleSystem& ps = Emitter(nozzle);
    ps.loop = true;
    // At speed 9 for 0.7 the flame reaches about 6.3, before variation. The rate stays at
    // Emitter's 0, so nothing streams out until it is raised.
    ps.startLifetime = 0.7f;
    ps.startSpeed = 9.0f;
    ps.startSize = 0.35f;
    ps.variation = 0.25f;
    ps.startColor = kFlameOrange;
    ps.gravityModifier = -0.25f;
    ps.shapeAngle = 8.0f;
    // Hot and solid at the nozzle, deepening to red and thinning only near the end of the reach.
    ps.sizeOverLifetimeEnd = 4.5f;
    ps.colorOverLifetimeStart = Color(1.0f, 1.0f, 0.75f, 1.0f);
    ps.colorOverLifetimeEnd = Color(0.9f, 0.35f, 0.12f, 0.2f);
    return ps;
}

SceneObject& Lightning(SceneObject& from) {
    LineRenderer& line = from.AddComponent<LineRenderer>();
    line.startWidth = 0.05f;
    line.endWidth = 0.03f;
    line.startColor = Color::white();
    line.endColor = kBoltCyan;
    // The end starts 3 ahead of the source. JaggedLine holds its transform, so the caller aims the
    // bolt by moving the returned object.
    SceneObject& end = from.CreateChild("LightEndPos");
    end.transform().SetLocalPosition(Vec3(0, 0, 3));
    JaggedLine& bolt = from.AddComponent<JaggedLine>();
    bolt.line = Ref<LineRenderer>(line);
    bolt.end = Ref<Transform>(end.transform());
    return end;
}

void Explosion(SceneObject& ex) {
    SceneObject& fire = ex.CreateChild("Fire");
    ParticleSystem& ball = fire.AddComponent<ParticleSystem>();
    ball.loop = false;
    ball.duration = 0.2f;
    ball.rateOverTime = 0.0f;
    ball.bursts = {{0.0f, 26}};
    ball.startLifetime = 0.55f;
    ball.startSpeed = 5.0f;
    ball.startSize = 0.9f;
    ball.variation = 0.35f;
    ball.startColor = Color::Hex(0xFF9A2E);
    ball.shapeAngle = 90.0f;
    ball.shapeRadius = 0.3f;
    ball.sizeOverLifetimeEnd = 2.0f;
    ball.colorOverLifetimeStart = Color(1.0f, 1.0f, 0.8f, 1.0f);
    ball.colorOverLifetimeEnd = Color(0.8f, 0.2f, 0.05f, 0.0f);
    // Turns the emitter's +z to point up, so the burst opens over the ground.
    fire.transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
    SceneObject& smoke = ex.CreateChild("Smoke");
    ParticleSystem& black = smoke.AddComponent<ParticleSystem>();
    black.loop = false;
    black.duration = 0.3f;
    black.rateOverTime = 0.0f;
    // The smoke waits 0.12 and lives 0.8, so it comes out of the fire and outlasts it: 0.92
    // against 0.55, before variation.
    black.bursts = {{0.12f, 9}};
    black.startLifetime = 0.8f;
    black.startSpeed = 2.5f;
    black.startSize = 0.9f;
    black.variation = 0.3f;
    black.startColor = Color::Hex(0x2A2522, 0.85f);
    black.gravityModifier = -0.15f;
    black.shapeAngle = 70.0f;
    black.shapeRadius = 0.5f;
    black.sizeOverLifetimeEnd = 2.2f;
    black.colorOverLifetimeEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);
    smoke.transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
}

void RocketBody(SceneObject& root) {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        const Quat alongZ = Quat::Euler(90, 0, 0);
        b.Cylinder(0.045f, 0.36f, 10, Color::Hex(0x5E6B3A), MeshBuilder::At(Vec3(0, 0, 0), alongZ));
        // The cylinder ends at 0.36 / 2 = 0.18, where the cone of 0.14 centred at 0.25 begins.
        // Both are built along y and turned to z.
        b.Cone(0.045f, 0.14f, 10, Color::Hex(0xC0392B), MeshBuilder::At(Vec3(0, 0, 0.25f), alongZ));
        // Each fin is first moved out by 0.06 and then turned about the rocket's axis to 45, 135,
        // 225 or 315 degrees; the reverse order would turn the four in one spot. A fin spans 0.03
        // to 0.09 from the axis, so its foot sits inside the body's radius of 0.045.
        for (int i = 0; i < 4; ++i)
            b.Box(Vec3(0.008f, 0.06f, 0.1f), Color::Hex(0x3F4A27),
                  MeshBuilder::At(Vec3(0, 0, -0.14f),
                                  Quat::Euler(0, 0, 45.0f + 90.0f * static_cast<float>(i))) *
                      MeshBuilder::At(Vec3(0, 0.06f, 0)));
        return b.Build();
    }();
    static const std::shared_ptr<Material> paint = Material::Create(Color::white());
    root.AddComponent<MeshRenderer>(mesh, paint);
    RigidBody& body = root.AddComponent<RigidBody>();
    body.SetMass(2.0f);
    // With neither gravity nor drag the rocket keeps the velocity it is given until something acts
    // on it.
    body.SetUseGravity(false);
    body.SetDrag(0.0f);
    root.AddComponent<CapsuleCollider>(0.06f, 0.5f, 2);

    SceneObject& tail = root.CreateChild("Tail");
    tail.transform().SetLocalPosition(Vec3(0, 0, -0.2f));
    TrailRenderer& trail = tail.AddComponent<TrailRenderer>();
    trail.time = 0.8f;
    trail.startWidth = 0.14f;
    trail.endWidth = 0.5f;
    trail.startColor = Color(0.9f, 0.9f, 0.9f, 0.8f);
    trail.endColor = kSmoke.WithAlpha(0.0f);
    ParticleSystem& puff = tail.AddComponent<ParticleSystem>();
    puff.rateOverTime = 40.0f;
    puff.startLifetime = 0.12f;
    puff.startSpeed = 2.0f;
    puff.startSize = 0.16f;
    puff.startColor = kFlameOrange;
    puff.shapeAngle = 10.0f;
    puff.sizeOverLifetimeEnd = 0.3f;
    puff.colorOverLifetimeEnd = Color(1.0f, 0.9f, 0.5f, 0.0f);
    // The puffs leave along the tail's z, so half a turn sends them backward.
    tail.transform().SetLocalRotation(Quat::Euler(0, 180, 0));

    SceneObject& ex = root.CreateChild("Explosion");
    Explosion(ex);
    // Stays off until someone activates it. It is a child, so it goes with the rocket if that is
    // destroyed first.
    ex.SetActive(false);
}

Template SniperTrail() {
    return Template("SniperTrail", [](SceneObject& root) {
        static const std::shared_ptr<Mesh> streak = [] {
            MeshBuilder b;
            // The streak is 1.4 long on z, so the tracer has to be turned with z along its flight.
            b.Box(Vec3(0.025f, 0.025f, 1.4f), Color::Hex(0xFFFBE0));
            return b.Build();
        }();
        root.AddComponent<MeshRenderer>(streak, Glow());
        TrailRenderer& trail = root.AddComponent<TrailRenderer>();
        trail.time = 0.25f;
        trail.startWidth = 0.05f;
        trail.endWidth = 0.0f;
        trail.startColor = Color(1.0f, 0.97f, 0.8f, 0.9f);
        trail.endColor = Color(1.0f, 0.8f, 0.4f, 0.0f);
        trail.minVertexDistance = 0.5f;
        // The flight routine destroys the tracer; this is the fallback for a copy nobody flies.
        root.AddComponent<TimedDestroy>(4.0f);
    });
}
}  // namespace ArmEffects
