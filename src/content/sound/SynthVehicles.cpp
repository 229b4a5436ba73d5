#include <cmath>

#include "content/sound/Synth.h"
#include "content/sound/SynthGroups.h"
#include "content/sound/SynthKit.h"

using namespace SynthKit;

// Engines hum in loops of one second whose tones are whole hertz, so every tone ends where it began;
// the noise in them is blended across the join.
namespace {
constexpr float kLoop = 1.0f;
constexpr float kRunOn = 0.1f;

Wave Engine(const auto& voice) {
    return FinishLoop(Render(kLoop + kRunOn, voice), Samples(kLoop), 0.5f);
}

// A small two-stroke buzz with a quick putter.
Wave MakeScooter() {
    Oscillator fire, edge;
    LowPass tone;
    Noise noise(80);
    LowPass hiss;
    return Engine([&](float t) {
        const float putter = 0.75f + 0.25f * std::sin(kTwoPi * 15.0f * t);
        const float buzz = tone.Process(fire.Pulse(90.0f, 0.2f) + 0.3f * edge.Saw(180.0f), 1800.0f);
        return buzz * putter + 0.15f * hiss.Process(noise.Next(), 2500.0f);
    });
}

// A slow diesel knock: low pulses, each with a breath of rough noise.
Wave MakeTruck() {
    Oscillator fire, beat;
    LowPass tone1, tone2, rough;
    Noise noise(81);
    return Engine([&](float t) {
        const float knock = 0.5f + 0.5f * beat.Sine(38.0f);
        const float body = tone2.Process(tone1.Process(fire.Pulse(38.0f, 0.12f), 420.0f), 420.0f) * 3.0f;
        const float grit = rough.Process(noise.Next(), 260.0f) * knock * knock * 1.2f;
        return body + grit + 0.2f * std::sin(kTwoPi * 76.0f * t);
    });
}

// A deep growl with the tracks clanking six times a second.
Wave MakeTank() {
    Oscillator fire;
    LowPass tone1, tone2;
    Noise noise(82);
    BandPass clank;
    const float clankEvery = 1.0f / 6.0f;
    return Engine([&](float t) {
        const float growl = tone2.Process(tone1.Process(fire.Pulse(28.0f, 0.15f), 300.0f), 300.0f) * 3.0f;
        const float sinceClank = std::fmod(t, clankEvery);
        const float hit = Strike(sinceClank, 0.0008f, 70.0f);
        return growl + clank.Process(noise.Next() * hit, 2200.0f, 4.0f) * 0.8f;
    });
}

// Propeller drone: the blades beating the air over a steady engine note, and wind.
Wave MakeAeroplane() {
    Oscillator blades, engine;
    LowPass bladeTone, engineTone;
    Noise noise(83);
    BandPass wind;
    return Engine([&](float t) {
        const float swell = 0.85f + 0.15f * std::sin(kTwoPi * 3.0f * t);
        const float b = bladeTone.Process(blades.Saw(72.0f), 900.0f) * swell;
        const float e = engineTone.Process(engine.Pulse(144.0f, 0.3f), 1200.0f) * 0.35f;
        return b + e + wind.Process(noise.Next(), 800.0f, 0.8f) * 0.25f;
    });
}
}  // namespace

std::shared_ptr<const AudioClip> Synth::ScooterEngine() {
    return Cached<MakeScooter>("ScooterEngine");
}
std::shared_ptr<const AudioClip> Synth::TruckEngine() {
    return Cached<MakeTruck>("TruckEngine");
}
std::shared_ptr<const AudioClip> Synth::TankEngine() {
    return Cached<MakeTank>("TankEngine");
}
std::shared_ptr<const AudioClip> Synth::AeroplaneEngine() {
    return Cached<MakeAeroplane>("AeroplaneEngine");
}

std::vector<Synth::Recipe> SynthGroups::Vehicles() {
    return {{"ScooterEngine", true, MakeScooter, Synth::ScooterEngine},
            {"TruckEngine", true, MakeTruck, Synth::TruckEngine},
            {"TankEngine", true, MakeTank, Synth::TankEngine},
            {"AeroplaneEngine", true, MakeAeroplane, Synth::AeroplaneEngine}};
}
