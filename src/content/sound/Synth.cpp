#include "content/sound/Synth.h"

#include <cmath>

#include "audio/AudioClip.h"
#include "scene/Random.h"

namespace {
constexpr float kRate = 44100.0f;
constexpr float kTwoPi = 6.2831853f;

std::shared_ptr<const AudioClip> MakeHurt() {
    const int n = static_cast<int>(0.28f * kRate);
    std::vector<float> s(static_cast<size_t>(n));
    float phase = 0.0f;
    uint32_t noise = 0x12345u;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // A falling voice-like pitch with a little breath, fast attack, smooth decay.
        float freq = 170.0f - 70.0f * (t / 0.28f);
        phase += kTwoPi * freq / kRate;
        noise = noise * 1664525u + 1013904223u;
        float breath = (static_cast<float>(noise >> 8) / 16777216.0f - 0.5f) * 0.15f;
        float tone = std::sin(phase) + 0.35f * std::sin(2.0f * phase) + 0.15f * std::sin(3.0f * phase);
        float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 11.0f);
        s[static_cast<size_t>(i)] = 0.45f * env * (tone * 0.7f + breath);
    }
    return AudioClip::Create("Hurt", std::move(s));
}
}  // namespace

std::shared_ptr<const AudioClip> Synth::Hurt() {
    static const std::shared_ptr<const AudioClip> clip = MakeHurt();
    return clip;
}
