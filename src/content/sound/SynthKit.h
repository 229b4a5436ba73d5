#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioClip.h"

// The few parts every made-up sound is built from: noise, oscillators, filters, envelopes and the
// finishing that keeps a clip clean (no offset, no click at either end, a chosen peak).
namespace SynthKit {
using Wave = std::vector<float>;

constexpr int kRate = AudioClip::kDefaultFrequency;
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;

int Samples(float seconds);
float MidiToHz(float note);

// White noise in [-1, 1]; a seed always gives the same stream.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next();
    // True with probability p (per call).
    bool Chance(float p);

private:
    uint32_t state;
};

// A phase running from 0 to 1 at the asked frequency. The pulse and saw round their jumps off
// (a two-sample polynomial step), which keeps high notes from buzzing with aliases.
class Oscillator {
public:
    float Sine(float hz);
    float Triangle(float hz);
    float Pulse(float hz, float duty);
    float Saw(float hz);

private:
    float Advance(float hz);
    float phase = 0.0f;
    float step = 0.0f;
};

// One-pole filters; the cutoff may move every sample.
class LowPass {
public:
    float Process(float x, float cutoffHz);

private:
    float y = 0.0f;
    // A steady cutoff is the common case: its coefficient is kept.
    float cutoff = -1.0f;
    float coefficient = 0.0f;
};

class HighPass {
public:
    float Process(float x, float cutoffHz);

private:
    LowPass low;
};

// A resonant two-pole band around a centre (state-variable form); q about 0.5..10.
class BandPass {
public:
    float Process(float x, float centreHz, float q);

private:
    float low = 0.0f;
    float band = 0.0f;
};

// 0 to 1 along a quarter sine over `attack` seconds, then 1.
float Rise(float t, float attack);
// A hit: a soft rise, then an exponential fall at `rate` per second.
float Strike(float t, float attack, float rate);
// A smooth hump over [0, length]: sin^2, 0 at both ends.
float Hump(float t, float length);
// From `from` toward `to`, closing the gap at `rate` per second (pitch drops, sweeps).
float Glide(float from, float to, float t, float rate);

// A held note's loudness: attack, decay to sustain while the gate is open, then release.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.05f;
    float At(float t, float gate) const;
};

// samples[i] = f(time of sample i) for `seconds`.
template <class F>
Wave Render(float seconds, F&& f) {
    Wave w(static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = f(static_cast<float>(i) / kRate);
    return w;
}

// Adds `part` × gain into `into` from sample `at`; with wrap, what runs past the end comes in at
// the start (a loop's tails fall into its beginning).
void MixInto(Wave& into, const Wave& part, int at, float gain, bool wrap);

// One note of a softened square voice (quarter duty) held for `gate` seconds under `shape`:
// the tune's arpeggios and the interface's blips.
Wave PulseNote(float note, float gate, const Adsr& shape, float cutoff);

// A one-shot made clean: a soft first millisecond, a faded last 15 ms, no offset, the given peak.
Wave FinishShot(Wave w, float peak);
// A loop made from `loopLength` + a run-on: the run-on is blended into the start so that the end
// flows into the beginning as if the sound went on; then no offset and the given peak.
Wave FinishLoop(Wave w, int loopLength, float peak);
// A clip already periodic (built with wrapped tails): only the offset and the peak.
Wave FinishPeriodic(Wave w, float peak);

// Builds the clip on first use and hands out the same one afterwards.
template <Wave (*Make)()>
std::shared_ptr<const AudioClip> Cached(const char* name) {
    static const std::shared_ptr<const AudioClip> clip = AudioClip::Create(name, Make());
    return clip;
}
}  // namespace SynthKit
