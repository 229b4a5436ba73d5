/*
 * Steps small scenes frame by frame to check the timed panels: the mask that fades in and out
 * around a scene change, the death panel's slide and the dimming panel's fade. Scenes are
 * assembled between BeginBuild and EndBuild, or by a builder registered with SceneManager, and the
 * components' references are filled in before the build ends. After that the tests call ToScene or
 * Show and advance the shared FrameLoop by 1/60 s at a time, comparing alpha, position, sound and
 * active state with the elapsed time.
 */
#include <gtest/gtest.h>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "game/core/World.h"
#include "game/ui/DeadPanelManager.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/SceneMove.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
// A scene with a canvas, its full-screen mask and label, and a SceneMove for `which`.
void BuildMaskedScene(Scene& scene, Scenes which) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& maskObj = canvas.CreateChild("Mask");
    Image& mask = maskObj.AddComponent<Image>();
    mask.color = Color::black();
    // The label is a child of the mask, so it disappears with it once the mask's object is
    // deactivated.
    Text& label = maskObj.CreateChild("Loading").AddComponent<Text>();
    label.text = "Loading";
    SceneMove& move = scene.CreateObject("SceneMove").AddComponent<SceneMove>();
    move.currentScene = which;
    move.Mask = Ref<Image>(mask);
    move.LoadText = Ref<Text>(label);
}

class PanelsFixture : public ::testing::Test {
protected:
    // Fog settings and the clock are static and outlive a scene, so they are reset here; otherwise
    // a test would see what an earlier one left.
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        RenderSettings::Reset();
    }
    void TearDown() override { RenderSettings::Reset(); }
    void Step(Scene& scene, float seconds) {
        // The small margin absorbs the rounding error of adding kDt repeatedly, so that 1/3 s
        // gives 20 frames and not sometimes 21.
        for (float t = 0; t < seconds - 1e-4f; t += kDt)
            loop.Step(scene, kDt);
    }
    static constexpr float kDt = 1.0f / 60.0f;
    FrameLoop loop;
};
}  // namespace

TEST_F(PanelsFixture, EnteringASceneSetsItsFogAndFadesTheMaskAwayLettingTouchesThrough) {
    struct Case {
        Scenes which;
        float fogStart, fogEnd;
    };
    for (Case c : {Case{Scenes::Main, 2.0f, 200.0f}, Case{Scenes::Title, 0.0f, 7.0f}}) {
        Scene scene;
        // Read before the build, because the first fade step is taken inside EndBuild with this
        // frame time. In the second case it is whatever the first case's steps left behind.
        const float openingFrame = Time::deltaTime;
        scene.BeginBuild();
        BuildMaskedScene(scene, c.which);
        scene.EndBuild();
        EXPECT_TRUE(RenderSettings::fog);
        EXPECT_EQ(RenderSettings::fogStartDistance, c.fogStart);
        EXPECT_EQ(RenderSettings::fogEndDistance, c.fogEnd);
        SceneMove* move = SceneMove::Ins(scene);
        ASSERT_TRUE(move);
        Image& mask = *move->Mask;
        EXPECT_FALSE(mask.raycastTarget) << "touches reach the game during the fade-in";
        EXPECT_FLOAT_EQ(mask.color.a, 1.0f - 1.5f * openingFrame)
            << "opens covered; the first step is at once";
        // The fade loses 1.5 alpha a second, so 1/3 s takes it from 1 to about 0.5. One frame is
        // worth 0.025, and the tolerance of 0.04 leaves room for the opening step.
        Step(scene, 1.0f / 3.0f);
        EXPECT_NEAR(mask.color.a, 0.5f, 0.04f);
        EXPECT_NEAR(move->LoadText->color.a, mask.color.a, 1e-6f);
        EXPECT_TRUE(mask.sceneObject().activeSelf());
        Step(scene, 1.0f / 3.0f + 2 * kDt);
        EXPECT_EQ(mask.color.a, 0.0f);
        EXPECT_FALSE(mask.sceneObject().activeSelf()) << "gone after two thirds of a second";
    }
}

TEST_F(PanelsFixture, ToSceneBlocksTouchesWhileFadingOutThenLoadsTheSceneAfresh) {
    SceneManager::Register("PanelsMain", [](Scene& s) { BuildMaskedScene(s, Scenes::Main); });
    ASSERT_TRUE(SceneManager::LoadNow("PanelsMain"));
    // Sixty frames are a full second, longer than the 2/3 s fade-in, so ToScene starts from a
    // clear, inactive mask.
    for (int i = 0; i < 60; ++i)
        loop.StepActive(kDt);
    // Looks up the active scene on each call, since ToScene replaces it during the test. The Ref
    // below keeps pointing at the old SceneMove and turns false when that is destroyed.
    auto playing = [] { return SceneMove::Ins(*SceneManager::Active()); };
    Ref<SceneMove> first(playing());
    playing()->ToScene("PanelsMain");
    // This mask belongs to the old scene, so it may be read only until that scene is replaced.
    Image& mask = *playing()->Mask;
    EXPECT_TRUE(mask.raycastTarget);
    EXPECT_TRUE(mask.sceneObject().activeSelf());
    for (int i = 0; i < 20; ++i)
        loop.StepActive(kDt);
    EXPECT_TRUE(first) << "still fading out";
    EXPECT_NEAR(mask.color.a, 0.5f, 0.04f);
    // The fade-out needs about 40 frames, and 20 have passed. Stopping as soon as the old scene is
    // gone matters: five frames more would take 0.125 off the new mask's alpha and fail the 0.9
    // check below.
    for (int i = 0; i < 25 && first; ++i)
        loop.StepActive(kDt);
    ASSERT_FALSE(first) << "the scene was replaced";
    ASSERT_TRUE(playing());
    EXPECT_EQ(&playing()->scene(), SceneManager::Active());
    EXPECT_FALSE(playing()->Mask->raycastTarget);
    EXPECT_GT(playing()->Mask->color.a, 0.9f) << "the new scene opens covered and fades in";
    // The scene manager is global, so the loaded scene is dropped before another test runs.
    SceneManager::Unload();
}

TEST_F(PanelsFixture, DeathPanelSlidesInAndAHideInterruptsItFromWhereItIs) {
    Scene scene;
    scene.BeginBuild();
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panelObj = canvas.CreateChild("DeadPanel");
    panelObj.transform().SetLocalPosition(Vec3(0, -800, 0));
    Image& panel = panelObj.AddComponent<Image>();
    // The manager sits on an object of its own beside the panel, so it stays active and can be
    // found while the panel is switched off.
    DeadPanelManager& dead = canvas.CreateChild("Dead").AddComponent<DeadPanelManager>();
    dead.Panel = Ref<Image>(panel);
    SceneObject& worldObj = scene.CreateObject("World");
    World& world = worldObj.AddComponent<World>();
    AudioSource& music = worldObj.CreateChild("Music").AddComponent<AudioSource>();
    AudioSource& jingle = worldObj.CreateChild("Celebrate").AddComponent<AudioSource>();
    jingle.playOnAwake = false;
    music.playOnAwake = false;
    music.loop = true;
    music.clip = AudioClip::Create("music", std::vector<float>(44100 * 4, 0.1f));
    jingle.clip = AudioClip::Create("jingle", std::vector<float>(44100, 0.1f));
    world.Music = Ref<AudioSource>(music);
    world.celebrate = Ref<AudioSource>(jingle);
    scene.EndBuild();
    // Started by hand, as playOnAwake is off, to give the first Show something to stop.
    music.Play();
    ASSERT_TRUE(music.isPlaying());
    EXPECT_TRUE(dead.Initialized);
    EXPECT_FALSE(panelObj.activeSelf()) << "starts hidden";
    EXPECT_EQ(dead.PanelHidePos, Vec3(0, -800, 0));
    EXPECT_EQ(DeadPanelManager::Ins(scene), &dead) << "reachable while its panel is hidden";

    dead.Show(true);
    EXPECT_TRUE(panelObj.activeSelf());
    EXPECT_FALSE(music.isPlaying()) << "the music stops as the panel starts to slide in";
    EXPECT_TRUE(jingle.isPlaying());
    Step(scene, 0.5f + kDt);
    EXPECT_EQ(panelObj.transform().localPosition(), Vec3::zero()) << "lands within half a second";

    // Both sounds are put in the opposite state from the one Show(true) left, so a hide that
    // touched either of them would be noticed.
    jingle.Stop();
    music.Play();
    dead.Show(false);
    EXPECT_TRUE(music.isPlaying()) << "hiding plays nothing and stops nothing";
    EXPECT_FALSE(jingle.isPlaying());
    Step(scene, 0.5f + kDt);
    EXPECT_FALSE(panelObj.activeSelf());
    EXPECT_EQ(panelObj.transform().localPosition(), Vec3(0, -800, 0));

    dead.Show(true);
    // Nine frames, well inside the half-second slide, leave the panel somewhere between -800 and
    // 0.
    Step(scene, 0.15f);
    float y = panelObj.transform().localPosition().y;
    ASSERT_GT(y, -800.0f);
    ASSERT_LT(y, 0.0f);
    dead.Show(false);
    loop.Step(scene, kDt);
    EXPECT_LT(panelObj.transform().localPosition().y, y) << "the show slide stopped; it goes back from there";
    Step(scene, 0.5f);
    EXPECT_FALSE(panelObj.activeSelf());
    EXPECT_EQ(panelObj.transform().localPosition().y, -800.0f);
}

TEST_F(PanelsFixture, MaskPanelFadesBetweenItsColoursAndHidesWhenClear) {
    Scene scene;
    scene.BeginBuild();
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Image& panel = canvas.CreateChild("Dim").AddComponent<Image>();
    MaskPanel& dim = scene.CreateObject("MaskPanel").AddComponent<MaskPanel>();
    dim.Panel = Ref<Image>(panel);
    dim.HideColor = Color(0, 0, 0, 0);
    dim.ShowColor = Color(0, 0, 0, 0.6f);
    panel.color = dim.HideColor;
    scene.EndBuild();
    EXPECT_FALSE(panel.sceneObject().activeSelf());

    dim.Show(true);
    Step(scene, 0.1f);
    float early = panel.color.a;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.6f);
    // A linear half-second fade would have reached 0.6 * 0.2 = 0.12 after 0.1 s.
    EXPECT_GT(early, 0.6f * 0.2f) << "eases out: faster than linear at first";
    Step(scene, 0.45f);
    EXPECT_FLOAT_EQ(panel.color.a, 0.6f);
    dim.Show(false);
    Step(scene, 0.55f);
    EXPECT_FLOAT_EQ(panel.color.a, 0.0f);
    EXPECT_FALSE(panel.sceneObject().activeSelf());
}
