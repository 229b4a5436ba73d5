#pragma once

#include <memory>
#include <mutex>
#include <vector>

class AudioClip;

// Mixes every playing voice into one mono stream at 44.1 kHz, clamped to [-1, 1].
// With an audio device the device's callback pulls the mix. Without one (no device, the dummy
// driver, or the device not wanted) the voices still run on the frame clock, silently, so that
// sounds end when they would have. Offline, only Render moves them (tests, recordings).
class Mixer {
public:
    static constexpr int kSampleRate = 44100;
    enum class Mode { Unopened, Device, Clock, Offline };

    struct VoiceSettings {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    // The process's mixer; it tries the device on first use.
    static Mixer& Get();

    explicit Mixer(Mode mode = Mode::Unopened);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the device if none is open yet; false (after one log line) when there is none.
    bool Open();
    // Never opens a device: voices run on the frame clock (headless runs).
    void UseClock();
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
    std::mutex lock;
    std::vector<std::unique_ptr<Voice>> voices;
    int nextVoice = 1;
    float clockTime = -1.0f;
};
