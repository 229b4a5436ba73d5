#include <cmath>

#include "content/sound/Synth.h"
#include "content/sound/SynthGroups.h"
#include "content/sound/SynthKit.h"

using namespace SynthKit;

namespace {
// Dizor's grunt: a low voice falling in pitch with a little breath.
Wave MakeHurt() {
    constexpr float kLength = 0.34f;
    Oscillator f1, f2, f3;
    Noise breath(0x12345u);
    return FinishShot(Render(kLength,
                             [&](float t) {
                                 const float hz = 170.0f - 70.0f * (t / kLength);
                                 const float tone =
                                     f1.Sine(hz) + 0.35f * f2.Sine(2.0f * hz) + 0.15f * f3.Sine(3.0f * hz);
                                 return Strike(t, 0.01f, 11.0f) * (0.7f * tone + 0.15f * breath.Next());
                             }),
                      0.6f);
}

// An animal's yelp: a buzzy voice that jumps up and falls back, shaped by two mouth formants.
Wave MakeEnemyHurt() {
    constexpr float kLength = 0.4f;
    Oscillator voice;
    BandPass mouth1, mouth2;
    return FinishShot(Render(kLength,
                             [&](float t) {
                                 const float hz = 300.0f + 260.0f * Hump(t + 0.04f, kLength + 0.04f);
                                 const float v = voice.Saw(hz);
                                 const float shaped = mouth1.Process(v, 900.0f, 2.0f) +
                                                      0.6f * mouth2.Process(v, 2400.0f, 3.0f);
                                 return shaped * Strike(t, 0.01f, 9.0f);
                             }),
                      0.6f);
}

// Two snaps of the jaws over a short growl.
Wave MakeEnemyBite() {
    constexpr float kLength = 0.35f;
    Noise teeth(90);
    Noise jitter(91);
    HighPass snap;
    LowPass growlTone;
    Oscillator growl;
    return FinishShot(
        Render(kLength,
               [&](float t) {
                   const float jaws = Strike(t, 0.0005f, 90.0f) + 0.8f * Strike(t - 0.07f, 0.0005f, 90.0f);
                   const float s = snap.Process(teeth.Next(), 1200.0f) * jaws;
                   const float g = growlTone.Process(growl.Saw(85.0f + 10.0f * jitter.Next()), 700.0f);
                   return s + 0.9f * g * Hump(t, kLength);
               }),
        0.7f);
}

// A swung blow landing: a quick whoosh, then a dull punch.
Wave MakeEnemyStrike() {
    constexpr float kLength = 0.3f;
    constexpr float kLand = 0.1f;
    Noise noise(92);
    BandPass air;
    LowPass dull;
    Oscillator body;
    return FinishShot(Render(kLength,
                             [&](float t) {
                                 const float n = noise.Next();
                                 const float whoosh =
                                     air.Process(n, 1200.0f, 1.0f) * Hump(t, kLand + 0.02f) * 0.6f;
                                 const float after = t - kLand;
                                 if (after < 0.0f) return whoosh;
                                 const float punch = dull.Process(n, 2000.0f) * Strike(after, 0.003f, 35.0f) +
                                                     body.Sine(Glide(120.0f, 60.0f, after, 20.0f)) *
                                                         Strike(after, 0.002f, 20.0f);
                                 return whoosh + punch;
                             }),
                      0.75f);
}
}  // namespace

std::shared_ptr<const AudioClip> Synth::Hurt() {
    return Cached<MakeHurt>("Hurt");
}
std::shared_ptr<const AudioClip> Synth::EnemyHurt() {
    return Cached<MakeEnemyHurt>("EnemyHurt");
}
std::shared_ptr<const AudioClip> Synth::EnemyBite() {
    return Cached<MakeEnemyBite>("EnemyBite");
}
std::shared_ptr<const AudioClip> Synth::EnemyStrike() {
    return Cached<MakeEnemyStrike>("EnemyStrike");
}

std::vector<Synth::Recipe> SynthGroups::Creatures() {
    return {{"Hurt", false, MakeHurt, Synth::Hurt},
            {"EnemyHurt", false, MakeEnemyHurt, Synth::EnemyHurt},
            {"EnemyBite", false, MakeEnemyBite, Synth::EnemyBite},
            {"EnemyStrike", false, MakeEnemyStrike, Synth::EnemyStrike}};
}
