/*
 * Synthesises shots, blasts, swings and blows as waves of samples and hands them out as cached
 * clips. Each Make function mixes noise, filters and oscillators under envelopes, then ends in a
 * Finish call that suits a single sound or a loop. Fixed seeds give the same samples on each run.
 * The Synth functions wrap the Make functions in Cached, and Arms lists both, so a new sound needs
 * a Make function, an accessor and a row in that list.
 */
#include <cmath>

#include "content/sound/Synth.h"
#include "content/sound/SynthGroups.h"
#include "content/sound/SynthKit.h"

using namespace SynthKit;

namespace {
// A shot: a noise burst that darkens as it fades, a sharp crack on top and a falling thump below.
// Several bursts a few milliseconds apart make a wider sound.
struct Shot {
    // In seconds.
    float length;
    // The noise filters' cutoff glides from brightHz down to darkHz.
    float brightHz;
    float darkHz;
    // Decay rate of each burst: the brief handgun uses 28, the long tank gun 6.
    float noiseRate;
    // The thump is a sine that glides between these two pitches, with its own fade and loudness
    // below.
    float bodyFromHz;
    float bodyToHz;
    float bodyRate;
    float bodyGain;
    float crackGain;
    int bursts = 1;
    uint32_t seed = 1;
};

Wave Fire(const Shot& s) {
    Noise noise(s.seed);
    // A separate seed keeps the crack from following the main noise sample for sample.
    Noise crackNoise(s.seed + 101);
    LowPass dark1, dark2;
    HighPass crackFilter;
    Oscillator body;
    // Called once per sample in order; the filters and oscillator are captured by reference so
    // that their state carries over.
    return Render(s.length, [&](float t) {
        const float cutoff = Glide(s.brightHz, s.darkHz, t, 18.0f);
        // Burst b starts 4 * b * b ms in, so three bursts start at 0, 4 and 16 ms.
        float bursts = 0.0f;
        for (int b = 0; b < s.bursts; ++b)
            bursts += Strike(t - 0.004f * static_cast<float>(b * b), 0.0008f, s.noiseRate);
        // Two passes at the same cutoff darken the noise more steeply than one would.
        const float n = dark2.Process(dark1.Process(noise.Next(), cutoff), cutoff) * bursts;
        const float crack =
            crackFilter.Process(crackNoise.Next(), 2500.0f) * Strike(t, 0.0003f, 160.0f) * s.crackGain;
        const float thump =
            body.Sine(Glide(s.bodyFromHz, s.bodyToHz, t, 25.0f)) * Strike(t, 0.002f, s.bodyRate) * s.bodyGain;
        return n + crack + thump;
    });
}

// A dark, fading repeat of a sound off the buildings around.
void Echo(Wave& w, float delay, float feedback) {
    // Works in place, so w[i - d] already holds earlier echoes and the repeats go on, each weaker:
    // a feedback of 0.25 gives about 0.25, then 0.06, before damping. The wave is not lengthened,
    // so echoes past its end are lost, and a delay longer than the wave changes nothing.
    const size_t d = static_cast<size_t>(Samples(delay));
    LowPass damp;
    for (size_t i = d; i < w.size(); ++i)
        w[i] += damp.Process(w[i - d], 1800.0f) * feedback;
}

// The values stand in the order of Shot's fields, here ending with one burst and seed 11.
Wave MakeHandgun() {
    return FinishShot(Fire({0.25f, 7000.0f, 1800.0f, 28.0f, 220.0f, 80.0f, 30.0f, 0.5f, 0.4f, 1, 11}), 0.8f);
}

Wave MakeRevolver() {
    Wave w = Fire({0.5f, 5500.0f, 900.0f, 13.0f, 150.0f, 55.0f, 14.0f, 0.7f, 0.5f, 1, 12});
    Echo(w, 0.09f, 0.25f);
    return FinishShot(std::move(w), 0.85f);
}

Wave MakeShotGun() {
    return FinishShot(Fire({0.65f, 3000.0f, 350.0f, 8.0f, 100.0f, 40.0f, 9.0f, 0.9f, 0.25f, 3, 13}), 0.88f);
}

// Crisp ticks, eleven a second, each a little different; the last one's tail runs into the first.
Wave MakeAssaultRifle() {
    constexpr int kTicks = 4;
    const int spacing = Samples(0.09f);
    // The length is a whole number of spacings, 4 * 0.09 = 0.36 s, so the beat stays even across
    // the join.
    Wave loop(static_cast<size_t>(spacing * kTicks), 0.0f);
    for (int i = 0; i < kTicks; ++i) {
        // Starting pitches of 300, 315, 330 and 345 Hz and seeds 20 to 23 keep the ticks from
        // being copies.
        const Shot tick{0.085f, 7000.0f, 2500.0f, 60.0f, 300.0f + 15.0f * static_cast<float>(i), 120.0f,
                        50.0f,  0.35f,   0.5f,    1,     20u + static_cast<uint32_t>(i)};
        // Ticks 1 and 3 are mixed in at 0.94, a little softer than 0 and 2.
        MixInto(loop, Fire(tick), i * spacing, 1.0f - 0.06f * static_cast<float>(i % 2), true);
    }
    return FinishPeriodic(std::move(loop), 0.75f);
}

// A sharp crack, then the long tail of the shot rolling away.
Wave MakeSniper() {
    Wave w = Fire({1.6f, 9000.0f, 700.0f, 16.0f, 160.0f, 45.0f, 10.0f, 0.8f, 1.0f, 1, 14});
    Noise noise(15);
    LowPass roll1, roll2;
    for (size_t i = 0; i < w.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The roll swells over 30 ms, which leaves the crack sharp, and has faded to about 4%
        // after a second (exp(-3.2) = 0.04).
        w[i] += roll2.Process(roll1.Process(noise.Next(), 700.0f), 500.0f) * Rise(t, 0.03f) *
                std::exp(-3.2f * t) * 0.9f;
    }
    // Comes after the roll is mixed in, so that the echo repeats the roll too.
    Echo(w, 0.13f, 0.35f);
    return FinishShot(std::move(w), 0.88f);
}

Wave MakeTankGun() {
    Wave w = Fire({1.3f, 2600.0f, 250.0f, 6.0f, 85.0f, 30.0f, 6.0f, 1.0f, 0.35f, 2, 16});
    Echo(w, 0.17f, 0.3f);
    return FinishShot(std::move(w), 0.88f);
}

// A soft roar that breathes, with the odd crackle of burning.
Wave MakeFlameThrower() {
    const int loop = Samples(2.0f);
    Noise noise(30);
    Noise pops(31);
    LowPass roar1, roar2, rumble;
    BandPass crackle;
    Oscillator breath;
    // Renders 0.2 s more than the loop, so FinishLoop has samples beyond the join to work with.
    Wave w = Render(2.2f, [&](float t) {
        const float n = noise.Next();
        // The two sines make three swings and one in the 2 s loop, so both are back where they
        // began at the join. Together they keep the cutoff between 450 and 1050 Hz.
        const float cutoff = 750.0f + 220.0f * breath.Sine(1.5f) + 80.0f * std::sin(kTwoPi * 0.5f * t);
        const float body = roar2.Process(roar1.Process(n, cutoff), cutoff * 1.3f);
        const float low = rumble.Process(n, 160.0f) * 1.8f;
        // About one sample in 5000 is a pop; the band-pass turns that single spike into a short
        // ring.
        const float kick = pops.Chance(0.0002f) ? pops.Next() * 6.0f : 0.0f;
        return body + low + crackle.Process(kick, 1900.0f, 4.0f);
    });
    return FinishLoop(std::move(w), loop, 0.6f);
}

// A buzz that sputters, with arcs of bright crackle coming and going.
Wave MakeTaser() {
    const int loop = Samples(1.0f);
    Noise arcs(40);
    Noise gate(41);
    Oscillator hum, edge;
    BandPass buzzTone;
    HighPass spark;
    LowPass soften, gateSmooth;
    float held = 0.3f;
    int until = 0;
    int i = 0;
    Wave w = Render(1.15f, [&](float) {
        // The gate holds a random level, then draws a new level and a new holding time. With noise
        // between -1 and 1 that is a level of 0.15 to 1 for 12 to 42 ms.
        if (i++ >= until) {
            held = 0.15f + 0.85f * std::fabs(gate.Next());
            until = i + Samples(0.012f + 0.03f * std::fabs(gate.Next()));
        }
        // Rounds off the gate's steps, which would click if used as they are.
        const float level = gateSmooth.Process(held, 120.0f);
        const float buzz = buzzTone.Process(hum.Pulse(110.0f, 0.3f) + 0.5f * edge.Saw(220.0f), 1500.0f, 1.2f);
        // Squaring makes the crackle drop away faster than the buzz: at level 0.5 it falls to a
        // quarter, while the buzz keeps 0.75.
        const float crackle = spark.Process(arcs.Next(), 2500.0f) * level * level;
        return soften.Process(buzz * (0.5f + 0.5f * level) + 0.6f * crackle, 6000.0f);
    });
    return FinishLoop(std::move(w), loop, 0.55f);
}

Wave MakeRocketWhoosh() {
    Noise noise(50);
    BandPass air;
    LowPass roar;
    return FinishShot(Render(1.4f,
                             [&](float t) {
                                 const float n = noise.Next();
                                 // The glide lifts the pitch quickly; the second factor, down to
                                 // 0.44 at the end, then pulls it back as the rocket draws away.
                                 const float centre = Glide(500.0f, 2200.0f, t, 6.0f) * (1.0f - 0.4f * t);
                                 const float env = Rise(t, 0.06f) * std::exp(-2.4f * t);
                                 return (air.Process(n, centre, 1.8f) + 0.6f * roar.Process(n, 300.0f)) * env;
                             }),
                      0.7f);
}

// A deep boom: a short bright crack, a sinking tone and a long rumble.
Wave MakeExplosion() {
    Noise noise(60);
    Noise crackNoise(61);
    HighPass crack;
    LowPass rumble1, rumble2;
    Oscillator boom;
    return FinishShot(
        Render(1.8f,
               [&](float t) {
                   // The layers fade at rates of 60, 3.2 and 2.2, so the crack is gone first and
                   // the rumble lasts longest.
                   const float c =
                       crack.Process(crackNoise.Next(), 1500.0f) * Strike(t, 0.0005f, 60.0f) * 0.5f;
                   const float b = boom.Sine(Glide(90.0f, 32.0f, t, 5.0f)) * Strike(t, 0.004f, 3.2f);
                   const float cutoff = Glide(1200.0f, 150.0f, t, 4.0f);
                   const float r = rumble2.Process(rumble1.Process(noise.Next(), cutoff), cutoff) *
                                   Strike(t, 0.006f, 2.2f) * 2.2f;
                   return c + b + r;
               }),
        0.88f);
}

// Air cut by something swung: a band of noise that rises and falls with the swing.
Wave Whoosh(float length, float lowHz, float highHz, float q, uint32_t seed) {
    Noise noise(seed);
    BandPass band;
    return Render(length, [&](float t) {
        // The band's centre climbs from lowHz towards highHz and returns, while the loudness
        // follows a hump 5% shorter, which ends before the wave does.
        const float centre = lowHz + (highHz - lowHz) * Hump(t, length);
        return band.Process(noise.Next(), centre, q) * Hump(t, length * 0.95f);
    });
}

Wave MakeSwish() {
    return FinishShot(Whoosh(0.28f, 600.0f, 2400.0f, 1.5f, 70), 0.5f);
}

Wave MakeKatanaSwish() {
    Wave w = Whoosh(0.32f, 1200.0f, 4500.0f, 2.5f, 71);
    Oscillator ring1, ring2;
    for (size_t i = 0; i < w.size(); ++i) {
        // Counts from 0.1 s in, so the blade rings only once the swing is under way; until then
        // the envelope is 0 while the oscillators run on.
        const float t = static_cast<float>(i) / kRate - 0.1f;
        const float env = t > 0.0f ? Strike(t, 0.02f, 9.0f) * 0.12f : 0.0f;
        // The pitches are about 1.4 to 1, not a whole-number ratio, which makes the ring sound
        // metallic.
        w[i] += (ring1.Sine(3150.0f) + 0.6f * ring2.Sine(4420.0f)) * env;
    }
    return FinishShot(std::move(w), 0.55f);
}

Wave MakeThud() {
    Noise noise(72);
    LowPass dull;
    Oscillator body;
    return FinishShot(
        Render(0.3f,
               [&](float t) {
                   // The sinking tone carries the weight; the dull noise marks the contact and
                   // fades about twice as fast.
                   const float b = body.Sine(Glide(140.0f, 55.0f, t, 25.0f)) * Strike(t, 0.002f, 18.0f);
                   const float n = dull.Process(noise.Next(), 900.0f) * Strike(t, 0.001f, 40.0f) * 0.8f;
                   return b + n;
               }),
        0.8f);
}
}  // namespace

// The Make function is a template argument, so each sound has its own instance of Cached.
std::shared_ptr<const AudioClip> Synth::Handgun() {
    return Cached<MakeHandgun>("Handgun");
}
std::shared_ptr<const AudioClip> Synth::Revolver() {
    return Cached<MakeRevolver>("Revolver");
}
std::shared_ptr<const AudioClip> Synth::ShotGun() {
    return Cached<MakeShotGun>("ShotGun");
}
std::shared_ptr<const AudioClip> Synth::AssaultRifle() {
    return Cached<MakeAssaultRifle>("AssaultRifle");
}
std::shared_ptr<const AudioClip> Synth::Sniper() {
    return Cached<MakeSniper>("Sniper");
}
std::shared_ptr<const AudioClip> Synth::TankGun() {
    return Cached<MakeTankGun>("TankGun");
}
std::shared_ptr<const AudioClip> Synth::FlameThrower() {
    return Cached<MakeFlameThrower>("FlameThrower");
}
std::shared_ptr<const AudioClip> Synth::Taser() {
    return Cached<MakeTaser>("Taser");
}
std::shared_ptr<const AudioClip> Synth::RocketWhoosh() {
    return Cached<MakeRocketWhoosh>("RocketWhoosh");
}
std::shared_ptr<const AudioClip> Synth::Explosion() {
    return Cached<MakeExplosion>("Explosion");
}
std::shared_ptr<const AudioClip> Synth::Swish() {
    return Cached<MakeSwish>("Swish");
}
std::shared_ptr<const AudioClip> Synth::KatanaSwish() {
    return Cached<MakeKatanaSwish>("KatanaSwish");
}
std::shared_ptr<const AudioClip> Synth::Thud() {
    return Cached<MakeThud>("Thud");
}

// The flag must match how the wave was finished: true for the three that end in FinishPeriodic or
// FinishLoop, false for those that end in FinishShot. WarmUp reaches these sounds through this
// list, so one left out would not be built ahead of play.
std::vector<Synth::Recipe> SynthGroups::Arms() {
    return {{"Handgun", false, MakeHandgun, Synth::Handgun},
            {"Revolver", false, MakeRevolver, Synth::Revolver},
            {"ShotGun", false, MakeShotGun, Synth::ShotGun},
            {"AssaultRifle", true, MakeAssaultRifle, Synth::AssaultRifle},
            {"Sniper", false, MakeSniper, Synth::Sniper},
            {"TankGun", false, MakeTankGun, Synth::TankGun},
            {"FlameThrower", true, MakeFlameThrower, Synth::FlameThrower},
            {"Taser", true, MakeTaser, Synth::Taser},
            {"RocketWhoosh", false, MakeRocketWhoosh, Synth::RocketWhoosh},
            {"Explosion", false, MakeExplosion, Synth::Explosion},
            {"Swish", false, MakeSwish, Synth::Swish},
            {"KatanaSwish", false, MakeKatanaSwish, Synth::KatanaSwish},
            {"Thud", false, MakeThud, Synth::Thud}};
}
