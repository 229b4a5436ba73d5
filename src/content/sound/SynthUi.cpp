#include <cmath>

#include "content/sound/Synth.h"
#include "content/sound/SynthGroups.h"
#include "content/sound/SynthKit.h"

using namespace SynthKit;

namespace {
// A soft tap: a short falling tone with a hint of click on top.
Wave Tap(float length, float fromHz, float toHz, float rate, float clickGain, uint32_t seed) {
    Oscillator tone, overtone;
    Noise noise(seed);
    HighPass click;
    return Render(length, [&](float t) {
        const float hz = Glide(fromHz, toHz, t, 70.0f);
        const float body = (tone.Sine(hz) + 0.2f * overtone.Sine(1.5f * hz)) * Strike(t, 0.0015f, rate);
        return body + click.Process(noise.Next(), 3000.0f) * Strike(t, 0.0003f, 400.0f) * clickGain;
    });
}

// A struck bell: the note and two overtones that die away sooner.
Wave Bell(float hz, float length, float rate) {
    Oscillator p1, p2, p3;
    return Render(length, [&](float t) {
        return p1.Sine(hz) * Strike(t, 0.002f, rate) +
               0.3f * p2.Sine(2.0f * hz) * Strike(t, 0.002f, rate * 1.7f) +
               0.12f * p3.Sine(3.0f * hz) * Strike(t, 0.002f, rate * 2.5f);
    });
}

// A small metal part snapping into place.
Wave Clack(float hz, uint32_t seed) {
    Noise noise(seed);
    BandPass metal;
    Oscillator ring1, ring2;
    return Render(0.12f, [&](float t) {
        const float n = metal.Process(noise.Next(), hz, 3.0f) * Strike(t, 0.0005f, 80.0f);
        return n + (ring1.Sine(hz * 0.76f) + ring2.Sine(hz * 1.08f)) * Strike(t, 0.001f, 40.0f) * 0.2f;
    });
}

// A blip of a square voice, for the rising flourish.
Wave Blip(float note, float gate) { return PulseNote(note, gate, Adsr{0.003f, 0.04f, 0.5f, 0.04f}, 5000.0f); }

Wave MakeButton() {
    return FinishShot(Tap(0.06f, 1800.0f, 1100.0f, 70.0f, 0.15f, 100), 0.5f);
}

Wave MakeCursor() {
    return FinishShot(Tap(0.08f, 900.0f, 600.0f, 50.0f, 0.08f, 101), 0.45f);
}

// Two bright notes, a fourth apart, the second ringing on.
Wave MakeCoinChime() {
    Wave w(static_cast<size_t>(Samples(0.65f)), 0.0f);
    MixInto(w, Bell(MidiToHz(83), 0.3f, 9.0f), 0, 0.8f, false);
    MixInto(w, Bell(MidiToHz(88), 0.57f, 7.0f), Samples(0.08f), 1.0f, false);
    return FinishShot(std::move(w), 0.6f);
}

// Twenty soft ticks in a second, each a little higher, like digits rolling up.
Wave MakeCoinCount() {
    constexpr int kTicks = 20;
    Wave w(static_cast<size_t>(Samples(1.0f)), 0.0f);
    for (int i = 0; i < kTicks; ++i) {
        const float hz = 2200.0f + 30.0f * static_cast<float>(i);
        MixInto(w, Tap(0.04f, hz, hz * 0.9f, 160.0f, 0.1f, 110u + static_cast<uint32_t>(i)),
                Samples(0.05f * static_cast<float>(i)), 1.0f, false);
    }
    return FinishShot(std::move(w), 0.35f);
}

// Two clacks of a magazine going home, then a rising three-note flourish: it got better.
Wave MakeReload() {
    Wave w(static_cast<size_t>(Samples(0.62f)), 0.0f);
    MixInto(w, Clack(2500.0f, 120), 0, 1.0f, false);
    MixInto(w, Clack(3100.0f, 121), Samples(0.13f), 0.9f, false);
    const float notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i)
        MixInto(w, Blip(notes[i], 0.06f), Samples(0.26f + 0.07f * static_cast<float>(i)), 0.35f, false);
    return FinishShot(std::move(w), 0.6f);
}
}  // namespace

std::shared_ptr<const AudioClip> Synth::Button() {
    return Cached<MakeButton>("Button");
}
std::shared_ptr<const AudioClip> Synth::Cursor() {
    return Cached<MakeCursor>("Cursor");
}
std::shared_ptr<const AudioClip> Synth::CoinChime() {
    return Cached<MakeCoinChime>("CoinChime");
}
std::shared_ptr<const AudioClip> Synth::CoinCount() {
    return Cached<MakeCoinCount>("CoinCount");
}
std::shared_ptr<const AudioClip> Synth::Reload() {
    return Cached<MakeReload>("Reload");
}

std::vector<Synth::Recipe> SynthGroups::Ui() {
    return {{"Button", false, MakeButton, Synth::Button},
            {"Cursor", false, MakeCursor, Synth::Cursor},
            {"CoinChime", false, MakeCoinChime, Synth::CoinChime},
            {"CoinCount", false, MakeCoinCount, Synth::CoinCount},
            {"Reload", false, MakeReload, Synth::Reload}};
}
