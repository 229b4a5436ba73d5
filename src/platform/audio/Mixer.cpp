/*
 * Keeps a list of playing voices and moves them on in one of two ways: Render mixes them into
 * samples, or the frame clock advances them without producing sound. Play, IsPlaying, Update and
 * VoiceCount first bring the voices up to the current frame time, which does nothing unless the
 * mode is Clock. A voice that reaches its end is marked done and then erased from the list. The
 * list is shared with the audio device's callback, so the public methods that touch it take
 * `lock`; SyncToClock, AdvanceSilently and Mix expect it to be held already.
 */
#include "audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "audio/AudioClip.h"
#include "scene/Installed.h"
#include "scene/Log.h"
#include "scene/Time.h"

struct Mixer::Voice {
    int id = 0;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double position = 0;  // in clip samples
    bool done = false;

    // Clip samples to move per output sample: a 22050 Hz clip at pitch 1 steps by 0.5, and at
    // pitch 2 by 1. A negative pitch counts as 0, which leaves the voice standing still.
    double Step() const {
        return std::max(0.0f, settings.pitch) * static_cast<double>(clip->frequency()) / kSampleRate;
    }

    // Blends the two samples around `pos`: at 2.25 the result is three quarters of sample 2 and
    // one quarter of sample 3. Past the last sample a looping voice blends towards the first, and
    // any other holds the last value. `pos` must lie below the sample count.
    float SampleAt(double pos) const {
        const auto& s = clip->samples();
        const size_t i = static_cast<size_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(i));
        const float a = s[i];
        const size_t next = i + 1 < s.size() ? i + 1 : (settings.loop ? 0 : i);
        return a + (s[next] - a) * t;
    }

    void Advance(double samples) {
        const double length = static_cast<double>(clip->sampleCount());
        position += samples;
        if (position < length) return;
        if (settings.loop && length > 0) {
            // The remainder keeps the overshoot, so a 100-sample loop reaching 100.5 goes on from
            // 0.5, and a jump over several rounds still lands inside the clip.
            position = std::fmod(position, length);
        } else {
            done = true;
        }
    }
};

Mixer& Mixer::Get() {
    return Installed<Mixer>::OrLasting();
}

Mixer::Mixer(Mode mode) : currentMode(mode) {}

Mixer::~Mixer() {
    if (!device) return;
    // Closing the device ends its callbacks before the voices and the lock are destroyed.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::Open() {
    if (currentMode == Mode::Device) return true;
    // A failed attempt is remembered, so later calls return false without trying or logging again.
    if (currentMode == Mode::Offline || deviceTried) return false;
    deviceTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound (", SDL_GetError(), "); the game goes on silently");
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL's dummy driver plays nothing audible, so the mixer stays on the frame clock.
    if (driver && std::string(driver) == "dummy") {
        Log::Info("Audio: the dummy driver was chosen; the game goes on silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Mixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        Log::Warning("Audio: no sound device could be opened (", SDL_GetError(),
                     "); the game goes on silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    std::lock_guard guard(lock);
    // From here the device's callback moves the voices, no longer the frame clock.
    SyncToClock();
    currentMode = Mode::Device;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Mixer::Callback(void* self, unsigned char* stream, int bytes) {
    static_cast<Mixer*>(self)->Render(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(sizeof(float)));
}

void Mixer::SyncToClock() {
    if (currentMode != Mode::Clock) return;
    // A clock that went back (a new run, a test) starts counting again from there.
    if (clockTime < 0 || Time::time < clockTime) {
        clockTime = Time::time;
        return;
    }
    // Half a second of frame time moves the voices on by 22050 output samples' worth in one jump.
    AdvanceSilently(static_cast<double>(Time::time - clockTime) * kSampleRate);
    clockTime = Time::time;
}

void Mixer::AdvanceSilently(double frames) {
    for (auto& v : voices)
        v->Advance(v->Step() * frames);
    std::erase_if(voices, [](const auto& v) { return v->done; });
}

int Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    // Refusing an empty clip lets SampleAt read a first sample without checking. The 0 returned is
    // never a voice's id, as ids count up from 1.
    if (!clip || clip->sampleCount() == 0) return 0;
    std::lock_guard guard(lock);
    SyncToClock();
    auto v = std::make_unique<Voice>();
    v->id = nextVoice++;
    v->clip = std::move(clip);
    v->settings = settings;
    voices.push_back(std::move(v));
    return voices.back()->id;
}

void Mixer::Stop(int voice) {
    std::lock_guard guard(lock);
    std::erase_if(voices, [&](const auto& v) { return v->id == voice; });
}

bool Mixer::IsPlaying(int voice) {
    if (voice == 0) return false;
    std::lock_guard guard(lock);
    SyncToClock();
    return std::any_of(voices.begin(), voices.end(), [&](const auto& v) { return v->id == voice; });
}

void Mixer::Update(int voice, const VoiceSettings& settings) {
    std::lock_guard guard(lock);
    SyncToClock();
    for (auto& v : voices)
        if (v->id == voice) v->settings = settings;
}

int Mixer::VoiceCount() {
    std::lock_guard guard(lock);
    SyncToClock();
    return static_cast<int>(voices.size());
}

void Mixer::Render(float* out, int frames) {
    std::lock_guard guard(lock);
    Mix(out, frames);
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (auto& v : voices) {
        const double step = v->Step();
        // `done` is tested before each sample because Advance may have moved the position past the
        // end of the clip.
        for (int i = 0; i < frames && !v->done; ++i) {
            out[i] += v->SampleAt(v->position) * v->settings.volume;
            v->Advance(step);
        }
    }
    std::erase_if(voices, [](const auto& v) { return v->done; });
    // Clamping waits until the voices are summed: two at 0.8 give 1.6, which a master volume of
    // 0.5 brings to 0.8 without clipping.
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i] * masterVolume, -1.0f, 1.0f);
}
