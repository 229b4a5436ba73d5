/*
 * Makes the AudioSource children for the world and the title scene. Speaker builds a source that
 * waits to be played, Tune turns one into looping music that starts by itself, and AddWorldSounds
 * stores the sources in the World's fields for later use.
 */
#include "content/sound/SceneSounds.h"

#include "audio/AudioSource.h"
#include "content/sound/Synth.h"
#include "game/core/World.h"
#include "scene/Engine.h"

namespace {
constexpr float kCityMusicVolume = 0.4f;
constexpr float kTitleMusicVolume = 0.3f;

Ref<AudioSource> Speaker(SceneObject& parent, const char* name, std::shared_ptr<const AudioClip> clip,
                         float volume) {
    AudioSource& source = parent.CreateChild(name).AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.volume = volume;
    // Effects wait for their cue; Tune switches this back on for the music.
    source.playOnAwake = false;
    return Ref<AudioSource>(source);
}

Ref<AudioSource> Tune(SceneObject& parent, float volume) {
    Ref<AudioSource> music = Speaker(parent, "Music", Synth::Music(), volume);
    music->loop = true;
    music->playOnAwake = true;
    return music;
}
}  // namespace

void SceneSounds::AddWorldSounds(World& world) {
    // Every sound is made now, so no arm, vehicle or enemy waits for its clip later.
    Synth::WarmUp();
    SceneObject& root = world.sceneObject();
    world.Music = Tune(root, kCityMusicVolume);
    world.celebrate = Speaker(root, "celebrate", Synth::DeathJingle(), 0.8f);
    world.reload = Speaker(root, "reload", Synth::Reload(), 0.7f);
    world.button = Speaker(root, "button", Synth::Button(), 0.6f);
    world.cursor = Speaker(root, "cursor", Synth::Cursor(), 0.6f);
}

void SceneSounds::AddTitleMusic(Scene& scene) {
    Synth::WarmUp();
    // The returned reference can be dropped, since the source belongs to its object and needs no
    // cue.
    Tune(scene.CreateObject("TitleMusic"), kTitleMusicVolume);
}
