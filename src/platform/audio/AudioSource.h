#pragma once

#include <memory>

#include "audio/Mixer.h"
#include "scene/Component.h"

class AudioClip;

// Plays a clip through a mixer (the process's unless given). Changes to volume, pitch and loop
// reach a playing sound by the end of the frame.
class AudioSource : public Component {
public:
    AudioSource() : mixer(&Mixer::Get()) {}
    explicit AudioSource(Mixer& m) : mixer(&m) {}

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Plays the clip whenever the source becomes active and enabled.
    bool playOnAwake = true;

    // From the start, stopping what it played before.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays a clip to its end beside the source's own sound; Stop does not end it.
    void PlayOneShot(std::shared_ptr<const AudioClip> other, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }
    void LateUpdate() override;

private:
    Mixer::VoiceSettings Settings() const { return {volume, pitch, loop}; }

    Mixer* mixer;
    int voice = 0;
    Mixer::VoiceSettings sent;
};
