/*
 * Makes, shapes and finishes waves of float samples. Oscillators, noise and filters carry state
 * from one call to the next, so each voice needs its own object, called once per sample in time
 * order; the envelopes depend on their arguments and settings alone. MixInto lays rendered parts
 * into a longer wave, and the finishers come last, since they set the offset and peak of the
 * whole.
 */
#include "content/sound/SynthKit.h"

#include <algorithm>
#include <cmath>

namespace SynthKit {
namespace {
// Holds an oscillator's step to 0.45 cycles per sample, so one subtraction wraps the phase and the
// two windows of StepCorrection cannot overlap.
constexpr float kNyquistGuard = 0.45f * kRate;

// The two-sample polynomial correction of a unit jump at phase 0.
float StepCorrection(float phase, float step) {
    // Just after the jump the value climbs from -1 to 0. At phase 0 a pulse of 1 plus -1 gives 0,
    // the middle of the jump.
    if (phase < step) {
        const float x = phase / step;
        return x + x - x * x - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float x = (phase - 1.0f) / step;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

float OnePoleCoefficient(float cutoffHz) {
    const float hz = std::clamp(cutoffHz, 1.0f, kNyquistGuard);
    return 1.0f - std::exp(-kTwoPi * hz / kRate);
}

float PeakOf(const Wave& w) {
    float peak = 0.0f;
    for (const float v : w)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

void Scale(Wave& w, float peak) {
    const float current = PeakOf(w);
    if (current <= 0.0f) return;
    const float gain = peak / current;
    for (float& v : w)
        v *= gain;
}

// Takes out the mean along a half-sine that is 0 at both ends, so the ends stay where the fades
// put them.
void RemoveOffsetKeepingEnds(Wave& w) {
    if (w.empty()) return;
    const double n = static_cast<double>(w.size());
    double sum = 0.0, windowSum = 0.0;
    // Subtracting c times the window takes away the whole sum. The window averages about 2/pi, so
    // a mean of 0.01 needs about 0.0157 at the middle. The half-sample shift keeps windowSum above
    // zero even for one sample.
    for (size_t i = 0; i < w.size(); ++i) {
        sum += w[i];
        windowSum += std::sin(kPi * (static_cast<double>(i) + 0.5) / n);
    }
    const double c = sum / windowSum;
    for (size_t i = 0; i < w.size(); ++i)
        w[i] -= static_cast<float>(c * std::sin(kPi * (static_cast<double>(i) + 0.5) / n));
}

void RemoveOffset(Wave& w) {
    if (w.empty()) return;
    double sum = 0.0;
    for (const float v : w)
        sum += v;
    const float mean = static_cast<float>(sum / static_cast<double>(w.size()));
    for (float& v : w)
        v -= mean;
}

void FadeEnds(Wave& w, int in, int out) {
    const int n = static_cast<int>(w.size());
    in = std::min(in, n / 2);
    out = std::min(out, n / 2);
    for (int i = 0; i < in; ++i)
        w[static_cast<size_t>(i)] *= Rise(static_cast<float>(i), static_cast<float>(in));
    for (int i = 0; i < out; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(out);
        w[static_cast<size_t>(n - 1 - i)] *= 0.5f - 0.5f * std::cos(kPi * x);
    }
}
}  // namespace

int Samples(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * kRate)));
}

float MidiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Only the top 24 bits are used, as a float holds them exactly: 0 gives -1, 8388608 gives 0,
    // and the largest stays just under 1.
    return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

bool Noise::Chance(float p) {
    return (Next() * 0.5f + 0.5f) < p;
}

// Returns the phase before moving it on, so a new oscillator starts at 0. It also sets step, which
// Pulse and Saw read straight after.
float Oscillator::Advance(float hz) {
    step = std::clamp(hz, 0.0f, kNyquistGuard) / kRate;
    const float now = phase;
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    return now;
}

float Oscillator::Sine(float hz) {
    return std::sin(kTwoPi * Advance(hz));
}

float Oscillator::Triangle(float hz) {
    const float p = Advance(hz);
    return 1.0f - 4.0f * std::fabs(p - 0.5f);
}

float Oscillator::Pulse(float hz, float duty) {
    const float p = Advance(hz);
    if (step <= 0.0f) return 0.0f;
    float v = p < duty ? 1.0f : -1.0f;
    v += StepCorrection(p, step);
    float fall = p - duty;
    if (fall < 0.0f) fall += 1.0f;
    v -= StepCorrection(fall, step);
    // Centre it: a pulse of duty d averages 2d - 1.
    return v - (2.0f * duty - 1.0f);
}

float Oscillator::Saw(float hz) {
    const float p = Advance(hz);
    if (step <= 0.0f) return 0.0f;
    return 2.0f * p - 1.0f - StepCorrection(p, step);
}

float LowPass::Process(float x, float cutoffHz) {
    if (cutoffHz != cutoff) {
        cutoff = cutoffHz;
        coefficient = OnePoleCoefficient(cutoffHz);
    }
    y += (x - y) * coefficient;
    return y;
}

float HighPass::Process(float x, float cutoffHz) {
    return x - low.Process(x, cutoffHz);
}

float BandPass::Process(float x, float centreHz, float q) {
    const float f = 2.0f * std::sin(kPi * std::clamp(centreHz, 10.0f, 0.2f * kRate) / kRate);
    const float damping = 1.0f / std::max(0.5f, q);
    // The order matters: low takes the previous band, high takes the new low, and band takes the
    // new high.
    low += f * band;
    const float high = x - low - damping * band;
    band += f * high;
    return band;
}

float Rise(float t, float attack) {
    if (attack <= 0.0f || t >= attack) return 1.0f;
    if (t <= 0.0f) return 0.0f;
    return std::sin(0.5f * kPi * t / attack);
}

float Strike(float t, float attack, float rate) {
    return Rise(t, attack) * std::exp(-rate * t);
}

float Hump(float t, float length) {
    if (t <= 0.0f || t >= length) return 0.0f;
    const float s = std::sin(kPi * t / length);
    return s * s;
}

float Glide(float from, float to, float t, float rate) {
    return to + (from - to) * std::exp(-rate * t);
}

float Adsr::At(float t, float gate) const {
    if (t < 0.0f) return 0.0f;
    float level = 0.0f;
    // Time in the held part stops at the gate, so the release falls from whatever level was
    // reached, even in the middle of the attack.
    const float held = std::min(t, gate);
    if (held < attack) {
        level = Rise(held, attack);
    } else {
        level = sustain + (1.0f - sustain) * std::exp(-(held - attack) / std::max(decay, 1e-4f));
    }
    if (t <= gate) return level;
    const float after = t - gate;
    if (after >= release) return 0.0f;
    const float x = 1.0f - after / release;
    return level * x * x;
}

void MixInto(Wave& into, const Wave& part, int at, float gain, bool wrap) {
    const int n = static_cast<int>(into.size());
    const int count = static_cast<int>(part.size());
    if (n == 0) return;
    if (wrap) at = ((at % n) + n) % n;
    int done = std::max(0, -at);
    while (done < count) {
        const int from = at + done;
        if (from >= n && !wrap) return;
        const int start = from % n;
        // Adds up to the end of the buffer or of the part, whichever comes first. With n = 10,
        // start 8 and 5 samples, 2 go to 8 and 9, then 3 to 0, 1 and 2.
        const int run = std::min(count - done, n - start);
        float* out = into.data() + start;
        const float* in = part.data() + done;
        for (int i = 0; i < run; ++i)
            out[i] += in[i] * gain;
        done += run;
    }
}

Wave PulseNote(float note, float gate, const Adsr& shape, float cutoff) {
    Oscillator voice;
    LowPass soften;
    const float hz = MidiToHz(note);
    return Render(gate + shape.release,
                  [&](float t) { return soften.Process(voice.Pulse(hz, 0.25f), cutoff) * shape.At(t, gate); });
}

Wave FinishShot(Wave w, float peak) {
    // The fades alter the mean, and both steps alter the peak, so the order has to be fade,
    // centre, scale.
    FadeEnds(w, Samples(0.001f), Samples(0.015f));
    RemoveOffsetKeepingEnds(w);
    Scale(w, peak);
    return w;
}

Wave FinishLoop(Wave w, int loopLength, float peak) {
    const int runOn = static_cast<int>(w.size()) - loopLength;
    // At the first sample nearly all the weight is on the run-on, which follows straight after the
    // loop's last sample; by the end of the blend the original start has taken over. A run-on of
    // zero or less skips the blend.
    for (int i = 0; i < runOn; ++i) {
        const float a =
            0.5f - 0.5f * std::cos(kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(runOn));
        const size_t head = static_cast<size_t>(i);
        w[head] = w[head] * a + w[static_cast<size_t>(loopLength + i)] * (1.0f - a);
    }
    w.resize(static_cast<size_t>(loopLength));
    return FinishPeriodic(std::move(w), peak);
}

Wave FinishPeriodic(Wave w, float peak) {
    // Plain subtraction shifts every sample alike, so the join stays as it was; a fade here would
    // leave a dip each time round.
    RemoveOffset(w);
    Scale(w, peak);
    return w;
}
}  // namespace SynthKit
