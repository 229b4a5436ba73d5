#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "math/Color.h"
#include "math/Vec3.h"
#include "scene/Component.h"

// A simple emitter of camera-facing round particles: a rate per second and timed bursts, fired in a
// cone along the object's forward axis, with size and colour blended over each particle's life.
// It draws its own random numbers, so effects never disturb the game's seeded sequence.
class ParticleSystem : public Component {
public:
    enum class SimulationSpace { Local, World };
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };
    struct Particle {
        Vec3 position;  // in the simulation space
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.5f;
    float startSpeed = 3.0f;
    float startSize = 0.3f;
    // Each particle's lifetime, speed and size vary by up to this fraction either way.
    float variation = 0.2f;
    Color startColor = Color::white();
    // Multiples of the world's gravity (9.81 down).
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 1000;

    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;

    // Half-angle of the emission cone in degrees (0: a straight jet, 90: a hemisphere) and the
    // radius of the disc the particles start from.
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;

    // Multipliers over life: size from 1 to sizeOverLifetimeEnd; colour from startColor times
    // colorOverLifetimeStart to startColor times colorOverLifetimeEnd.
    float sizeOverLifetimeEnd = 1.0f;
    Color colorOverLifetimeStart = Color::white();
    Color colorOverLifetimeEnd = Color::white();

    // Starts playing here rather than on Awake, so fields set after AddComponent count.
    void Start() override;
    void Update() override;

    void Play();
    // Stops emitting; particles in flight live out their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    void Emit(int count);
    // Playing while it emits or any particle is alive.
    bool isPlaying() const { return emitting || !particles.empty(); }
    bool isEmitting() const { return emitting; }
    int particleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    void Simulate(float dt);
    void SetSeed(uint32_t seed) { rng.seed(seed); }

    // A particle's drawn size and colour at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

private:
    float Random01();
    float Vary(float value);
    void Spawn();
    void EmitOverTime(float dt);

    std::vector<Particle> particles;
    std::minstd_rand rng{12345u};
    bool emitting = false;
    float playTime = 0.0f;
    float emitCarry = 0.0f;
    size_t nextBurst = 0;
};
