/*
 * Synthesises the short sounds of creatures being hurt, biting and striking. Each maker sets up
 * its oscillators, noise and filters, and Render calls its lambda once per sample in time order;
 * the captured parts keep their phase and filter memory between calls. FinishShot then fades,
 * centres and scales the wave, so the levels inside a lambda set only the balance between layers.
 * The Synth methods build and keep the clips, and Creatures lists the same makers as recipes.
 */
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
                                 // Falls in a straight line from 170 Hz towards 100 Hz, passing
                                 // 135 Hz at 0.17 s; the overtones use multiples of it and fall
                                 // along.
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
                                 // The shift of 0.04 s starts the pitch partway up the hump: about
                                 // 321 Hz at t = 0, 560 Hz at t = 0.18, then back to nearly 300 Hz
                                 // at the end.
                                 const float hz = 300.0f + 260.0f * Hump(t + 0.04f, kLength + 0.04f);
                                 const float v = voice.Saw(hz);
                                 const float shaped = mouth1.Process(v, 900.0f, 2.0f) +
                                                      0.6f * mouth2.Process(v, 2400.0f, 3.0f);
                                 return shaped * Strike(t, 0.01f, 9.0f);
                             }),
                      0.6f);
}

// A big body's bellow when hit: a low, rough voice that swells and sinks, under a chesty thump.
Wave MakeEnemyHurtBig() {
    constexpr float kLength = 0.55f;
    Oscillator voice, sub, chest;
    Noise rasp(93);
    BandPass throat;
    LowPass soft;
    return FinishShot(Render(kLength,
                             [&](float t) {
                                 const float hz = 95.0f + 55.0f * Hump(t + 0.05f, kLength + 0.05f);
                                 const float v = voice.Saw(hz) + 0.5f * sub.Sine(0.5f * hz);
                                 const float rough = throat.Process(rasp.Next(), 500.0f, 1.5f) * 0.5f;
                                 // At this slow rate about 6% of the level is left at 0.55 s, so
                                 // it is the fade in FinishShot that brings the end to zero.
                                 const float body = soft.Process(v + rough, 1300.0f) * Strike(t, 0.02f, 5.0f);
                                 const float thump =
                                     chest.Sine(Glide(90.0f, 45.0f, t, 18.0f)) * Strike(t, 0.002f, 25.0f);
                                 return body + 0.8f * thump;
                             }),
                      0.65f);
}

// A machine struck: a bright clang of detuned partials ringing off, with a short buzz.
Wave MakeEnemyHurtMetal() {
    constexpr float kLength = 0.4f;
    Oscillator p1, p2, p3, buzz;
    Noise hit(94);
    HighPass click;
    return FinishShot(Render(kLength,
                             [&](float t) {
                                 // The partials stand at about 1 : 2.37 : 3.85, not at whole
                                 // multiples, so the ear hears metal rather than a sung note.
                                 const float ring =
                                     p1.Sine(620.0f) + 0.7f * p2.Sine(1467.0f) + 0.4f * p3.Sine(2389.0f);
                                 const float hum = 0.25f * buzz.Saw(110.0f) * Strike(t, 0.005f, 14.0f);
                                 return ring * Strike(t, 0.001f, 11.0f) * 0.5f + hum +
                                        click.Process(hit.Next(), 3000.0f) * Strike(t, 0.0005f, 80.0f);
                             }),
                      0.55f);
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
                   // Before 0.07 s the second strike gets a negative time. Rise gives 0 there,
                   // which cancels an exponential that would otherwise be far above 1.
                   const float jaws = Strike(t, 0.0005f, 90.0f) + 0.8f * Strike(t - 0.07f, 0.0005f, 90.0f);
                   const float s = snap.Process(teeth.Next(), 1200.0f) * jaws;
                   // A fresh random value each sample moves the pitch between 75 and 95 Hz, which
                   // roughens the growl.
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
                                 // The hump lasts 0.12 s, so the whoosh peaks at 0.06 s and still
                                 // covers the first 0.02 s of the punch.
                                 const float whoosh =
                                     air.Process(n, 1200.0f, 1.0f) * Hump(t, kLand + 0.02f) * 0.6f;
                                 const float after = t - kLand;
                                 // Until the blow lands, dull and body are not run, so the sine
                                 // starts from phase 0 at 0.1 s, in step with the envelopes and
                                 // glide that count from there.
                                 if (after < 0.0f) return whoosh;
                                 const float punch = dull.Process(n, 2000.0f) * Strike(after, 0.003f, 35.0f) +
                                                     body.Sine(Glide(120.0f, 60.0f, after, 20.0f)) *
                                                         Strike(after, 0.002f, 20.0f);
                                 return whoosh + punch;
                             }),
                      0.75f);
}
}  // namespace

// The maker is a template argument, so each one has its own static clip in Cached; only the first
// call pays for the rendering.
std::shared_ptr<const AudioClip> Synth::Hurt() {
    return Cached<MakeHurt>("Hurt");
}
std::shared_ptr<const AudioClip> Synth::EnemyHurt() {
    return Cached<MakeEnemyHurt>("EnemyHurt");
}
std::shared_ptr<const AudioClip> Synth::EnemyBite() {
    return Cached<MakeEnemyBite>("EnemyBite");
}
std::shared_ptr<const AudioClip> Synth::EnemyHurtBig() {
    return Cached<MakeEnemyHurtBig>("EnemyHurtBig");
}
std::shared_ptr<const AudioClip> Synth::EnemyHurtMetal() {
    return Cached<MakeEnemyHurtMetal>("EnemyHurtMetal");
}
std::shared_ptr<const AudioClip> Synth::EnemyStrike() {
    return Cached<MakeEnemyStrike>("EnemyStrike");
}

// Each row must pair a maker with the method that caches that same maker. The flag is false for
// these one-shots; the rows for the looping engines and music set it to true.
std::vector<Synth::Recipe> SynthGroups::Creatures() {
    return {{"Hurt", false, MakeHurt, Synth::Hurt},
            {"EnemyHurt", false, MakeEnemyHurt, Synth::EnemyHurt},
            {"EnemyHurtBig", false, MakeEnemyHurtBig, Synth::EnemyHurtBig},
            {"EnemyHurtMetal", false, MakeEnemyHurtMetal, Synth::EnemyHurtMetal},
            {"EnemyBite", false, MakeEnemyBite, Synth::EnemyBite},
            {"EnemyStrike", false, MakeEnemyStrike, Synth::EnemyStrike}};
}
