/*
 * Checks that a Services object brings its own Mixer, main thread queue, scene registry and frame
 * polls for as long as it lives, and that the earlier ones are reachable again once it is gone.
 * Static accessors lead to this state, so the tests compare what they return before, inside and
 * after a block that holds the object. Leaving the block also unloads its scene.
 */
#include <gtest/gtest.h>

#include "app/Services.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "device/MainThreadQueue.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "ui/FontLibrary.h"

namespace {
// Notes, while the scene is torn down, what the services it uses still look like.
struct Witness {
    Mixer* mixer = nullptr;
    // Minus one cannot be a real count, so a probe that did not run cannot pass for a silent
    // mixer.
    int voices = -1;
    MainThreadQueue* queue = nullptr;
    bool destroyed = false;
};

class Probe : public Component {
public:
    Witness* witness = nullptr;
    // Writes its findings through a pointer, because the component is gone by the time the test
    // can look.
    void OnDestroy() override {
        witness->mixer = &Mixer::Get();
        witness->voices = Mixer::Get().VoiceCount();
        witness->queue = &MainThreadQueue::Main();
        witness->destroyed = true;
    }
};

// The tone loops, so its voice cannot run out by itself; a count of zero in OnDestroy means the
// teardown stopped it.
void BuildSpeaker(Scene& scene, Witness& witness) {
    SceneObject& o = scene.CreateObject("speaker");
    auto& source = o.AddComponent<AudioSource>();
    source.clip = AudioClip::Create("tone", std::vector<float>(44100, 0.25f));
    source.loop = true;
    o.AddComponent<Probe>().witness = &witness;
}
}  // namespace

TEST(Services, TearTheSceneDownFirstWhileItsServicesStillStand) {
    Log::SetQuiet(true);
    Mixer* const unowned = &Mixer::Get();
    // Has to outlive the block below, as Probe writes to it while Services is being destroyed.
    Witness witness;
    Mixer* owned = nullptr;
    MainThreadQueue* ownedQueue = nullptr;
    {
        Services services;
        owned = &Mixer::Get();
        ownedQueue = &MainThreadQueue::Main();
        EXPECT_NE(owned, unowned) << "the accessor reaches the instance the services own";
        SceneManager::Register("speaker", [&](Scene& scene) { BuildSpeaker(scene, witness); });
        ASSERT_TRUE(SceneManager::LoadNow("speaker"));
        EXPECT_EQ(owned->VoiceCount(), 1) << "the looping tone plays on awake";
    }
    ASSERT_TRUE(witness.destroyed) << "leaving the services unloads the scene";
    EXPECT_EQ(witness.mixer, owned);
    EXPECT_EQ(witness.voices, 0) << "the scene's teardown stopped its tone in the mixer the services own";
    EXPECT_EQ(witness.queue, ownedQueue);
    EXPECT_EQ(&Mixer::Get(), unowned) << "once gone, nothing reaches the instances they owned";
    EXPECT_FALSE(SceneManager::Has("speaker")) << "a scene registered with them went with them";
}

TEST(Services, StartFreshAndLeaveWhatWasThereBefore) {
    Log::SetQuiet(true);
    SceneManager::Register("outer", [](Scene& scene) { scene.CreateObject("outer"); });
    ASSERT_TRUE(SceneManager::LoadNow("outer"));
    Scene* const outer = SceneManager::Active();
    // The poll holds a reference to this counter, so it lives outside the block; a poll left over
    // would raise it to 2 in the second StepActive.
    int polls = 0;
    {
        Services services;
        EXPECT_EQ(SceneManager::Active(), nullptr);
        EXPECT_FALSE(SceneManager::Has("outer"));
        FrameLoop::AddService([&] { ++polls; });
        SceneManager::Register("inner", [](Scene& scene) { scene.CreateObject("inner"); });
        ASSERT_TRUE(SceneManager::LoadNow("inner"));
        FrameLoop loop;
        loop.StepActive(1.0f / 60);
        EXPECT_EQ(polls, 1);
    }
    EXPECT_EQ(SceneManager::Active(), outer);
    FrameLoop loop;
    loop.StepActive(1.0f / 60);
    EXPECT_EQ(polls, 1) << "their frame polls went with them";
    // Leaves no active scene to the tests that follow.
    SceneManager::Unload();
}
