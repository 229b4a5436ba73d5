/*
 * Drives AudioSource and Mixer without a sound card and compares the samples or the playing state
 * that result. The fixture uses an Offline mixer, whose output is pulled by calling Render, so a
 * test decides how many frames pass and can predict each one. The last two tests use mixers in
 * Clock mode, where sounds advance with FrameLoop steps, and also watch the log and SDL's audio
 * subsystem.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/Mixer.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// 0, 0.01, 0.02 ... 0.99: a ramp shows both where in the clip a sample came from and how loud.
std::shared_ptr<AudioClip> Ramp(int n = 100) {
    // With n = 100, sample i is i / 100, so 0.30 at full volume points to position 30.
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(n);
    return AudioClip::Create("ramp", std::move(s));
}

std::shared_ptr<AudioClip> Constant(float value, int n) {
    return AudioClip::Create("constant", std::vector<float>(static_cast<size_t>(n), value));
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    std::vector<float> Render(int frames) {
        // Prefilled with a value outside the clamped range of -1 to 1, so a frame that Render
        // leaves unwritten shows up and silence has to be written as zeros.
        std::vector<float> out(static_cast<size_t>(frames), -7.0f);
        mixer.Render(out.data(), frames);
        return out;
    }
    // Clears playOnAwake so that the sound starts when a test calls Play, after volume, pitch or
    // loop has been set.
    AudioSource& Source(std::shared_ptr<AudioClip> clip) {
        auto& s = scene.CreateObject("speaker").AddComponent<AudioSource>(mixer);
        s.playOnAwake = false;
        s.clip = std::move(clip);
        return s;
    }
    // Declared before scene so that it is destroyed after it: the sources in the scene were given
    // this mixer and may still need it while they are torn down.
    Mixer mixer{Mixer::Mode::Offline};
    Scene scene;
};
}  // namespace

TEST_F(MixerTest, PlaysTheClipOnceAtItsVolumeThenFallsSilent) {
    AudioSource& s = Source(Ramp());
    s.volume = 0.5f;
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    const auto out = Render(150);
    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR(out[i], 0.5f * i / 100.0f, 1e-6f) << i;
    for (int i = 100; i < 150; ++i)
        EXPECT_EQ(out[i], 0.0f) << i;
    EXPECT_FALSE(s.isPlaying());
}

// Pitch is the step through the clip per output frame. At 2, frame i reads sample 2i and 100
// samples last 50 frames; at 0.5, frame 9 reads position 4.5, between 0.04 and 0.05, which gives
// 0.045. The fast sound has ended by then and adds nothing to the slow one.
TEST_F(MixerTest, PitchChangesTheSpeedAndInterpolatesBetweenSamples) {
    AudioSource& fast = Source(Ramp());
    fast.pitch = 2.0f;
    fast.Play();
    auto out = Render(60);
    for (int i = 0; i < 50; ++i)
        EXPECT_NEAR(out[i], 2.0f * i / 100.0f, 1e-5f) << i;
    EXPECT_EQ(out[55], 0.0f);
    EXPECT_FALSE(fast.isPlaying());

    AudioSource& slow = Source(Ramp());
    slow.pitch = 0.5f;
    slow.Play();
    out = Render(10);
    EXPECT_NEAR(out[1], 0.005f, 1e-6f) << "halfway between the first two samples";
    EXPECT_NEAR(out[9], 0.045f, 1e-6f);
}

// The position wraps at the clip's length: frame 130 reads sample 30 and frame 249 reads sample
// 49. Without a restart the next frame would give 0.50, so the 0 after the second Play shows it
// began again.
TEST_F(MixerTest, LoopsUntilStoppedAndPlayRestartsFromTheStart) {
    AudioSource& s = Source(Ramp());
    s.loop = true;
    s.Play();
    const auto out = Render(250);
    EXPECT_NEAR(out[130], 0.30f, 1e-6f);
    EXPECT_NEAR(out[249], 0.49f, 1e-6f);
    EXPECT_TRUE(s.isPlaying());

    s.Play();
    EXPECT_NEAR(Render(1)[0], 0.0f, 1e-6f);
    EXPECT_EQ(mixer.VoiceCount(), 1) << "a restart replaces the old sound";
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    for (float v : Render(20))
        EXPECT_EQ(v, 0.0f);
}

// 0.3 + 0.4 + 0.9 makes 1.6, held to 1. With two sources changed to -1 the sum is 0.3 - 2 = -1.7,
// held to -1. The first source sounds throughout, as only three of its 50 samples are read.
TEST_F(MixerTest, SourcesAddUpAndTheSumIsClamped) {
    Source(Constant(0.3f, 50)).Play();
    AudioSource& b = Source(Constant(0.4f, 50));
    b.Play();
    EXPECT_NEAR(Render(1)[0], 0.7f, 1e-6f);
    AudioSource& c = Source(Constant(0.9f, 50));
    c.Play();
    EXPECT_EQ(Render(1)[0], 1.0f);
    c.clip = Constant(-1.0f, 50);
    b.clip = Constant(-1.0f, 50);
    c.Play();
    b.Play();
    EXPECT_EQ(Render(1)[0], -1.0f);
}

// The sound keeps the volume it started with until the frame step passes the new one on: 0.5 * 1
// before it, 0.5 * 0.25 = 0.125 after.
TEST_F(MixerTest, VolumeSetWhilePlayingReachesTheSoundAtTheEndOfTheFrame) {
    AudioSource& s = Source(Constant(0.5f, 10000));
    s.Play();
    s.volume = 0.25f;
    EXPECT_NEAR(Render(1)[0], 0.5f, 1e-6f);
    FrameLoop loop;
    loop.Step(scene, 1.0f / 60);
    EXPECT_NEAR(Render(1)[0], 0.125f, 1e-6f);
}

TEST_F(MixerTest, SourceStopsWhenItsObjectIsSwitchedOffAndPlaysOnAwake) {
    SceneObject& o = scene.CreateObject("speaker");
    // An inactive object holds back the component's awake, which leaves time to set the clip;
    // switching the object on then starts the sound.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>(mixer);
    s.clip = Constant(0.5f, 1000);
    o.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    o.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

// Headless runs, tests and benchmarks: nothing may reach for the sound device nor print about it.
TEST(MixerWithoutDevice, PlayingNeverTouchesTheSoundDevice) {
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    Log::SetQuiet(true);
    Mixer own;
    Scene scene;
    for (Mixer* mixer : {&own, &Mixer::Get()}) {
        auto& s = scene.CreateObject("speaker").AddComponent<AudioSource>(*mixer);
        s.clip = Constant(0.5f, 4410);
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(mixer->mode(), Mixer::Mode::Clock);
    }
    auto& fallback = scene.CreateObject("default speaker").AddComponent<AudioSource>();
    fallback.clip = Constant(0.5f, 4410);
    fallback.Play();
    EXPECT_TRUE(fallback.isPlaying());
    // One voice comes from the loop's second pass and one from fallback.
    EXPECT_EQ(Mixer::Get().VoiceCount(), 2) << "a source made without a mixer plays through Mixer::Get()";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem was started";
    EXPECT_TRUE(lines.empty()) << lines.front();
    // The sink's lambda refers to the local lines, so it must be removed before the test returns.
    Log::RemoveSink(sink);
}

// Nothing calls Render here, so time passes through FrameLoop alone: 22050 samples at 44100 a
// second last 0.5 s, and the sound is still on after 24 steps (0.4 s) but over after 36 (0.6 s).
TEST(MixerWithoutDevice, OpeningFailsOnceQuietlyAndSoundsEndOnTheFrameClock) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    Log::SetQuiet(true);
    Time::Reset();
    Mixer mixer;
    Scene scene;
    auto& s = scene.CreateObject("speaker").AddComponent<AudioSource>(mixer);
    s.clip = Constant(0.5f, 22050);  // half a second
    s.Play();
    EXPECT_FALSE(mixer.Open());
    EXPECT_EQ(mixer.mode(), Mixer::Mode::Clock);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open leaves the audio subsystem as it found it";
    FrameLoop loop;
    for (int i = 0; i < 24; ++i)
        loop.Step(scene, 1.0f / 60);  // 0.4 s
    EXPECT_TRUE(s.isPlaying());
    for (int i = 0; i < 12; ++i)
        loop.Step(scene, 1.0f / 60);  // 0.6 s
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(mixer.Open());
    // A second failed open must not keep later sounds from starting.
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(lines.size(), 1u) << "one line, not one per try";
    Log::RemoveSink(sink);
}
