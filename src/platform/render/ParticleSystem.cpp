/*
 * Spawns, moves and retires particles, once per Update through Simulate. Simulate ages and moves
 * the living ones, removes the expired, and only then emits, so new particles are first moved in
 * the next step. EmitOverTime turns elapsed time into bursts and a steady flow, both of which go
 * through Emit to Spawn.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "math/Mathf.h"
#include "scene/Time.h"
#include "scene/Transform.h"

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::Play() {
    // Calling this while emitting changes nothing; it does not restart the cycle.
    if (emitting) return;
    emitting = true;
    playTime = 0.0f;
    emitCarry = 0.0f;
    nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

float ParticleSystem::Random01() {
    return static_cast<float>(rng() - rng.min()) / static_cast<float>(rng.max() - rng.min());
}

float ParticleSystem::Vary(float value) {
    return value * (1.0f + variation * (Random01() * 2.0f - 1.0f));
}

void ParticleSystem::Spawn() {
    // At the limit new particles are dropped, not queued.
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    // A direction inside the cone around +z, uniform over the cap's area.
    float cosMax = std::cos(Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps of cosine cover equal areas of a sphere; a 60 degree cone draws from 0.5 to 1.
    float cosT = 1.0f - Random01() * (1.0f - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Random01() * 2.0f * Mathf::PI;
    Vec3 dir(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    // The square root spreads the starts evenly over the disc instead of crowding its centre.
    float r = shapeRadius * std::sqrt(Random01());
    Vec3 start(r * std::cos(phi), r * std::sin(phi), 0.0f);

    Particle p;
    p.velocity = dir * Vary(startSpeed);
    p.position = start;
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(start);
        p.velocity = transform().rotation() * p.velocity;
    }
    // The floor keeps SizeOf and ColorOf from dividing by zero.
    p.lifetime = std::max(0.01f, Vary(startLifetime));
    p.size = Vary(startSize);
    p.color = startColor;
    particles.push_back(p);
}

void ParticleSystem::EmitOverTime(float dt) {
    playTime += dt;
    // Bursts must be sorted by time, as a later one listed first holds back the rest.
    while (nextBurst < bursts.size() && bursts[nextBurst].time <= playTime)
        Emit(bursts[nextBurst++].count);
    emitCarry += rateOverTime * dt;
    int whole = static_cast<int>(emitCarry);
    // Keeps the fraction for the next step: at 10 a second, steps of 0.25 emit 2, then 3.
    emitCarry -= static_cast<float>(whole);
    Emit(whole);
    if (playTime < duration) return;
    if (!loop) {
        emitting = false;
        return;
    }
    // The overshoot carries into the next cycle: 5.2 of 5 seconds becomes 0.2.
    playTime = std::fmod(playTime, std::max(duration, 1e-3f));
    nextBurst = 0;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Gravity pulls down in the world; in local space that is the object's view of down.
    Vec3 gravity = Vec3(0.0f, -9.81f * gravityModifier, 0.0f);
    if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting) EmitOverTime(dt);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * Mathf::LerpUnclamped(1.0f, sizeOverLifetimeEnd, Mathf::Clamp01(p.age / p.lifetime));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, p.age / p.lifetime);
}
