#pragma once

#include <memory>
#include <vector>

class AudioClip;

// Sounds made in code at start-up: short, punchy, never harsh. Each is built once and cached.
namespace Synth {
// A short low grunt-like tone: Dizor is hurt.
std::shared_ptr<const AudioClip> Hurt();
}  // namespace Synth
