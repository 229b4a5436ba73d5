/*
 * Holds one sound as a block of samples with the rate they are played at. Neither can be changed
 * through the public methods, and the mixer reads both while a voice plays, sharing the clip by
 * pointer to const.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

// A sound: mono float samples in [-1, 1], made by the content in code.
class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;

    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int frequency = kDefaultFrequency);

    AudioClip(std::string name, std::vector<float> samples, int frequency);

    const std::string& name() const { return clipName; }
    int frequency() const { return rate; }
    int sampleCount() const { return static_cast<int>(data.size()); }
    const std::vector<float>& samples() const { return data; }
    // Seconds.
    float length() const;

private:
    std::string clipName;
    std::vector<float> data;
    int rate;
};
