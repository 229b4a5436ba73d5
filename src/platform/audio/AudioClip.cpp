/*
 * Builds clips by moving the name and samples in, and works out their playing time from the sample
 * count and rate.
 */
#include "audio/AudioClip.h"

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), frequency);
}

// A rate of zero or less becomes 44100, which keeps length() from dividing by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : clipName(std::move(name)),
      data(std::move(samples)),
      rate(frequency > 0 ? frequency : kDefaultFrequency) {}

float AudioClip::length() const {
    return static_cast<float>(data.size()) / static_cast<float>(rate);
}
