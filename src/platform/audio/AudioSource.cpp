/*
 * Keeps at most one mixer voice per source, identified by `voice` (0 for none), and passes on
 * setting changes once per LateUpdate.
 */
#include "audio/AudioSource.h"

#include "audio/AudioClip.h"

void AudioSource::Play() {
    Stop();
    sent = Settings();
    voice = mixer->Play(clip, sent);
}

void AudioSource::Stop() {
    if (voice) mixer->Stop(voice);
    voice = 0;
}

bool AudioSource::isPlaying() const {
    return mixer->IsPlaying(voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> other, float volumeScale) {
    // The new voice's id is dropped, so later changes to volume or pitch do not reach it.
    mixer->Play(std::move(other), {volume * volumeScale, pitch, false});
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    if (!voice) return;
    const Mixer::VoiceSettings now = Settings();
    // `sent` holds what the mixer last received, which spares it a locked update on unchanged
    // frames.
    if (now.volume == sent.volume && now.pitch == sent.pitch && now.loop == sent.loop) return;
    sent = now;
    mixer->Update(voice, sent);
}
