#pragma once

#include <memory>
#include <mutex>
#include <vector>

class AudioClip;

// Mixes every playing voice into one mono stream at 44.1 kHz, clamped to [-1, 1].
// Until someone opens the device (the windowed runner does), and wherever it cannot be opened, the
// voices run on the frame clock, silently, so that sounds end when they would have: headless runs,
// tests and benchmarks never touch the sound device. With the device open its callback pulls the
// mix. Offline, only Render moves the voices (tests, recordings).
class Mixer {
public:
    static constexpr int kSampleRate = 44100;
    enum class Mode { Clock, Device, Offline };

    struct VoiceSettings {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    // The installed mixer (the program's Services own it).
    static Mixer& Get();

    explicit Mixer(Mode mode = Mode::Clock);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the sound device; false (after one log line, on the first try only) when there is
    // none, and always false offline. Voices playing on the clock carry on through the device.
    bool Open();
    Mode mode() const { return currentMode; }

    int Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Stop(int voice);
    bool IsPlaying(int voice);
    void Update(int voice, const VoiceSettings& settings);
    int VoiceCount();

    float masterVolume = 1.0f;

    // Mixes the next `frames` samples into `out` and moves every voice on.
    void Render(float* out, int frames);

private:
    struct Voice;
    void SyncToClock();
    void Mix(float* out, int frames);
    void AdvanceSilently(double frames);
    static void Callback(void* self, unsigned char* stream, int bytes);

    Mode currentMode;
    unsigned device = 0;
    bool deviceTried = false;
    std::mutex lock;
    std::vector<std::unique_ptr<Voice>> voices;
    int nextVoice = 1;
    float clockTime = -1.0f;
};
