/*
 * Loads real scenes and asks their audio sources what is playing, without any sound being heard.
 * Play steps the active scene, which also moves the mixer's voices on, so a clip ends only after
 * enough frames. The city test follows the sources held by World from the start through the death
 * panel to the unload; the title test finds its tune among the scene's sources.
 */
#include <gtest/gtest.h>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/Mixer.h"
#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "content/TitleScene.h"
#include "content/sound/Synth.h"
#include "game/core/World.h"
#include "game/ui/DeadPanelManager.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// Headless: the mixer runs the voices on the frame clock and never opens a device.
void LoadQuietly(const char* scene) {
    Log::SetQuiet(true);
    RegisterContent();
    ASSERT_TRUE(SceneManager::LoadNow(scene));
}

void Play(FrameLoop& loop, float seconds) {
    // Whole frames at 60 a second: 2.5 seconds are 150 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
        loop.StepActive(1.0f / 60);
}
}  // namespace

TEST(SoundScenes, TheCityPlaysItsTuneAndKeepsTheOtherSoundsForTheirMoments) {
    LoadQuietly(MainScene::kName);
    ASSERT_NE(Mixer::Get().mode(), Mixer::Mode::Device);
    FrameLoop loop;
    Play(loop, 0.1f);
    World* world = World::Ins(*SceneManager::Active());
    ASSERT_TRUE(world);

    ASSERT_TRUE(world->Music);
    // Compares pointers, which works because Synth hands out the same clip on each call.
    EXPECT_EQ(world->Music->clip, Synth::Music());
    EXPECT_TRUE(world->Music->loop);
    EXPECT_TRUE(world->Music->isPlaying());
    EXPECT_LE(world->Music->volume, 0.5f) << "the tune stays in the background";
    const struct {
        // A reference to World's own field, so each check sees its present state and not a copy.
        Ref<AudioSource>& source;
        std::shared_ptr<const AudioClip> clip;
    } quiet[] = {{world->celebrate, Synth::DeathJingle()},
                 {world->reload, Synth::Reload()},
                 {world->button, Synth::Button()},
                 {world->cursor, Synth::Cursor()}};
    for (const auto& q : quiet) {
        ASSERT_TRUE(q.source);
        SCOPED_TRACE(q.clip->name());
        EXPECT_EQ(q.source->clip, q.clip);
        // Neither set to start with the scene nor playing now: these sources have to wait for
        // their moment.
        EXPECT_FALSE(q.source->playOnAwake);
        EXPECT_FALSE(q.source->isPlaying());
        EXPECT_TRUE(q.source->sceneObject().transform().parent() == &world->transform());
    }

    // Longer than any one-shot: the tune loops on.
    Play(loop, 3.0f);
    EXPECT_TRUE(world->Music->isPlaying());

    DeadPanelManager::Ins(*SceneManager::Active())->Show(true);
    // No frame is stepped after Show, so the switch from tune to jingle must happen within that
    // call.
    EXPECT_FALSE(world->Music->isPlaying());
    EXPECT_TRUE(world->celebrate->isPlaying());
    Play(loop, 2.5f);
    EXPECT_FALSE(world->celebrate->isPlaying()) << "the jingle ends by itself";
    SceneManager::Unload();
    // The mixer is shared by the whole process, so a voice left behind would play on into the next
    // scene.
    EXPECT_EQ(Mixer::Get().VoiceCount(), 0) << "nothing plays on after the scene";
}

TEST(SoundScenes, TheTitlePlaysTheTuneOnItsOwnSpeaker) {
    LoadQuietly(TitleScene::kName);
    FrameLoop loop;
    Play(loop, 0.5f);
    const AudioSource* tune = nullptr;
    // The tune is found by its clip, so the test does not depend on what the speaker object is
    // called.
    for (AudioSource* s : SceneManager::Active()->FindObjectsOfType<AudioSource>())
        if (s->clip == Synth::Music()) tune = s;
    ASSERT_TRUE(tune);
    EXPECT_TRUE(tune->loop);
    EXPECT_TRUE(tune->isPlaying());
    SceneManager::Unload();
}
