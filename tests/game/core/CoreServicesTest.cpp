/*
 * Pins down the small shared services: interval timers, easing helpers, identifiers and digests,
 * settings, single-instance lookup, transform helpers, name search and layer names. Most tests
 * build just the values or the Scene they need. Some touch process-wide state, namely the log's
 * quiet flag and sinks, the screen size, the layer names and the settings fixed at first read, so
 * those tests restore what they change or depend on running in the declared order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/AnimatorExtension.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/GameLayers.h"
#include "game/core/MakeGUID.h"
#include "game/core/MyLib.h"
#include "game/core/Setting.h"
#include "scene/Screen.h"
#include "game/core/TemplateManager.h"
#include "game/core/TransformExtension.h"
#include "game/core/UpdateInterval.h"
#include "game/core/UpdateInterval2.h"
#include "game/core/World.h"
#include "render/Camera.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// Polls the timer with a constant step and returns the numbers, counted from 1, of the polls that
// fired. The timer is taken by value, so the caller's timer is untouched, and auto lets both timer
// types share the helper.
std::vector<int> Firings(auto timer, float step, int polls) {
    std::vector<int> fired;
    for (int i = 1; i <= polls; ++i)
        if (timer.IsTimeHasCome(step)) fired.push_back(i);
    return fired;
}
}  // namespace

TEST(IntervalTimers, FirstDropsTheOvershootSecondKeepsIt) {
    // The sum goes 0.6, 1.2, fires and returns to 0, losing the extra 0.2, so each second poll
    // fires. Keeping the remainder would bring some firings closer together.
    EXPECT_EQ(Firings(UpdateInterval(1, 0), 0.6f, 8), (std::vector<int>{2, 4, 6, 8}));
    // 0.75, 1.5 -> 0.5, 1.25 -> 0.25, 1.0 (no), 1.75 -> 0.75, and again: three firings every four polls.
    EXPECT_EQ(Firings(UpdateInterval2(1), 0.75f, 9), (std::vector<int>{2, 3, 5, 6, 7, 9}));
    // Reaching the interval exactly is not enough.
    EXPECT_EQ(Firings(UpdateInterval(1, 0), 0.5f, 3), (std::vector<int>{3}));
    // The second argument is time already counted: 0.5 plus a step of 0.5 makes exactly 1, which
    // does not fire. With 0.9 and steps of 0.2 below, poll 1 reaches 1.1 and fires, and the count
    // then starts again from 0.
    UpdateInterval exact(1, 0.5f);
    EXPECT_FALSE(exact.IsTimeHasCome(0.5f));
    // A head start shifts the first firing.
    EXPECT_EQ(Firings(UpdateInterval(1, 0.9f), 0.2f, 7), (std::vector<int>{1, 7}));
}

TEST(Easing, LerpExAndSetLerpThresholds) {
    // An empty result means the values are already equal and there is nothing to write.
    EXPECT_FALSE(MyLib::LerpEx(1, 1, 0.5f).has_value());
    // A gap this small returns the target itself, not the halfway 1.002, so an ease ends instead
    // of creeping closer for ever.
    EXPECT_EQ(MyLib::LerpEx(1, 1.004f, 0.5f), 1.004f);
    EXPECT_FLOAT_EQ(*MyLib::LerpEx(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(*MyLib::LerpEx(0, 10, 3.0f), 10.0f);  // clamped

    EXPECT_FALSE(AnimatorExtension::LerpValue(2, 2, 0.1f).has_value());
    // A gap of 0.0009 snaps to the target and one of 0.004 does not, so this helper's threshold
    // lies between the two.
    EXPECT_EQ(AnimatorExtension::LerpValue(1, 1.0009f, 0.1f), 1.0009f);
    // 0.004 apart is a snap for LerpEx but an ease for SetLerp.
    EXPECT_FLOAT_EQ(*AnimatorExtension::LerpValue(1, 1.004f, 0.5f), 1.002f);
}

TEST(Guids, DigestIsSixtyFourUpperCaseHexDigits) {
    // The standard SHA-256 test vector for this text fixes both the algorithm and the upper-case
    // output in one check.
    EXPECT_EQ(MakeGUID::MakeSha256("abc"),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    for (const char* text : {"", "Dizor", "日本語"}) {
        std::string d = MakeGUID::MakeSha256(text);
        ASSERT_EQ(d.size(), 64u);
        EXPECT_EQ(d.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    GUIDset a = MakeGUID::Make(), b = MakeGUID::Make();
    // 36 characters are 32 hex digits and four hyphens. The digest is taken over that text, so it
    // can be recomputed from the guid alone.
    EXPECT_EQ(a.guid.size(), 36u);
    EXPECT_NE(a.guid, b.guid);
    EXPECT_EQ(a.sha256, MakeGUID::MakeSha256(a.guid));
}

// The size is fixed once per process, so this is its first read (it comes before every other test
// here that reads it): a run fixes the other values before the window has its size.
TEST(Setting, TheStartScreenSizeIsTakenAtItsOwnFirstReadNotWithTheOtherValues) {
    // The screen size is shared by the whole process, so it is put back at the end. The EXPECT
    // checks carry on after a failure, so the restore is still reached.
    const int keepWidth = Screen::width, keepHeight = Screen::height;
    EXPECT_EQ(Setting::GameID(), "17");
    Screen::width = 854;  // the window opens with its size
    Screen::height = 480;
    EXPECT_EQ(Setting::OriginWidth(), 854);
    EXPECT_EQ(Setting::OriginHeight(), 480);
    Screen::width = 427;  // a lower resolution chosen later
    Screen::height = 240;
    EXPECT_EQ(Setting::OriginWidth(), 854);
    EXPECT_EQ(Setting::OriginHeight(), 480);
    Screen::width = keepWidth;
    Screen::height = keepHeight;
}

TEST(Setting, GameIdAndNoBuiltInIdentifiers) {
    EXPECT_EQ(Setting::GameID(), "17");
    EXPECT_EQ(Setting::hall(), Setting::hallhost() + "17");
    EXPECT_FALSE(Setting::Debug());
    EXPECT_GT(Setting::OriginWidth(), 0);
}

TEST(SingleInstances, TheFirstFoundStaysAndASecondLosesItsComponent) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference and must be removed before that vector
    // goes. Sinks still receive lines while the log is quiet, which the check of the last line
    // relies on.
    int sink = Log::AddSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    Log::SetQuiet(true);
    {
        Scene scene;
        EXPECT_EQ(World::Ins(scene), nullptr);
        EXPECT_EQ(lines.back(), "Worldis nothing");

        // Build both as a loading scene does: everything exists before any Awake runs.
        scene.BeginBuild();
        SceneObject& first = scene.CreateObject("first");
        World& w1 = first.AddComponent<World>();
        SceneObject& second = scene.CreateObject("second");
        second.AddComponent<World>();
        // This lookup must already settle on the first World, so that the second one finds the
        // place taken when its Awake runs.
        EXPECT_EQ(World::Ins(scene), &w1);  // found before its own Awake
        scene.FinishLoading();
        FrameLoop loop;
        loop.Step(scene, 0.02f);
        EXPECT_EQ(World::Ins(scene), &w1);
        EXPECT_EQ(second.GetComponent<World>(), nullptr);
        EXPECT_NE(scene.Find("second"), nullptr);  // only the component goes
    }
    {
        // A new scene finds its own instance: the old one was destroyed with its scene.
        Scene scene;
        World& w = scene.CreateObject("world").AddComponent<World>();
        EXPECT_EQ(World::Ins(scene), &w);
    }
    Log::SetQuiet(false);
    Log::RemoveSink(sink);
}

TEST(SingleInstances, TwoLiveScenesEachFindTheirOwnInstanceAndCamera) {
    Log::SetQuiet(true);
    Scene a;
    World& wa = a.CreateObject("world").AddComponent<World>();
    Camera& ca = a.CreateObject("camera").AddComponent<Camera>();
    EXPECT_EQ(World::Ins(a), &wa);
    Scene b;
    // Asked before b has a World of its own: an instance remembered for the whole process would
    // wrongly return the one from a.
    EXPECT_EQ(World::Ins(b), nullptr) << "another scene's instance is not this one's";
    World& wb = b.CreateObject("world").AddComponent<World>();
    Camera& cb = b.CreateObject("camera").AddComponent<Camera>();
    EXPECT_EQ(World::Ins(b), &wb);
    // Asking a again after b has been resolved shows that the later lookup did not overwrite the
    // earlier one.
    EXPECT_EQ(World::Ins(a), &wa) << "the scene built last does not take over";
    EXPECT_EQ(Camera::main(a), &ca);
    EXPECT_EQ(Camera::main(b), &cb);
    Log::SetQuiet(false);
}

TEST(WorldRoot, AddArmCopiesTheRifleFiftyTimes) {
    Scene scene;
    World& w = scene.CreateObject("World").AddComponent<World>();
    // The builder adds nothing, so each copy is a bare object recognised by the template's name.
    w.asarutoraifuru = Template("Rifle", [](SceneObject&) {});
    w.AddArm();
    int rifles = 0;
    for (auto& r : scene.Roots()) {
        if (r->name != "Rifle") continue;
        ++rifles;
        EXPECT_EQ(r->transform().position(), Vec3(0, 0, 15));
        EXPECT_EQ(r->Parent(), nullptr);
    }
    EXPECT_EQ(rifles, 50);
}

TEST(Helpers, TransformSettersKeepTheOtherComponents) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("p");
    // The raised parent makes local and world height differ: the child starts at world y 12, and
    // setting 4 must act on the world value, which leaves a local y of -6.
    parent.transform().SetPosition({0, 10, 0});
    Transform& t = parent.CreateChild("c").transform();
    t.SetLocalPosition({1, 2, 3});
    TransformExtension::SetPositionY(t, 4);
    EXPECT_NEAR(t.position().x, 1, 1e-5f);
    EXPECT_NEAR(t.position().y, 4, 1e-5f);
    EXPECT_NEAR(t.position().z, 3, 1e-5f);

    t.SetLocalEulerAngles({10, 20, 30});
    TransformExtension::SetLocalEulerAnglesY(t, 50);
    Vec3 e = t.localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 50, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
    TransformExtension::SetLocalEulerAnglesX(t, 5);
    TransformExtension::SetLocalEulerAnglesZ(t, 6);
    e = t.localEulerAngles();
    EXPECT_NEAR(e.x, 5, 1e-3f);
    EXPECT_NEAR(e.y, 50, 1e-3f);
    EXPECT_NEAR(e.z, 6, 1e-3f);

    // Under a turned parent the y angle lands in world space, x and z come from the local angles.
    parent.transform().SetRotation(Quat::Euler(0, 90, 0));
    t.SetLocalEulerAngles({0, 0, 0});
    TransformExtension::SetEulerAnglesY(t, 30);
    EXPECT_NEAR(t.eulerAngles().y, 30, 1e-3f);
    // The parent is turned by 90, so a world angle of 30 needs a local angle of 30 - 90 = -60,
    // read back as 300.
    EXPECT_NEAR(t.localEulerAngles().y, 300, 1e-3f);
}

TEST(Helpers, FindDeepSearchesItselfFirstThenDepthFirst) {
    Scene scene;
    SceneObject& root = scene.CreateObject("Hand");
    Component& c = root.AddComponent<TemplateManager>();
    SceneObject& a = root.CreateChild("a");
    // The layer serves as a tag to tell the two objects named Target apart. Depth-first order
    // finds the nested one (1) before the direct child (2).
    a.CreateChild("Target").layer = 1;
    root.CreateChild("Target").layer = 2;
    EXPECT_EQ(ComponentExtensions::FindDeep(c, "Hand", false), &root);
    EXPECT_EQ(ComponentExtensions::FindDeep(c, "Target", false)->layer, 1);
    // An inactive object hides its whole subtree from the search unless the last argument is true,
    // although the nested Target itself was never switched off.
    a.SetActive(false);
    EXPECT_EQ(ComponentExtensions::FindDeep(c, "Target", false)->layer, 2);
    EXPECT_EQ(ComponentExtensions::FindDeep(c, "Target", true)->layer, 1);
    EXPECT_EQ(ComponentExtensions::FindDeep(c, "target", true), nullptr);
}

TEST(GameLayers, RegisteringNamesTheGameLayersAtTheirIndices) {
    RegisterGameLayers();
    // A second registration must be harmless and leave the same names at the same indices.
    RegisterGameLayers();
    const std::pair<int, const char*> layers[] = {
        {GameLayers::Wall, "Wall"},    {GameLayers::Player, "Player"},   {GameLayers::Enemy, "Enemy"},
        {GameLayers::Item, "Item"},    {GameLayers::Vehicle, "Vehicle"}, {GameLayers::Ragdoll, "Ragdoll"},
        {GameLayers::Ground, "Ground"}};
    for (const auto& [layer, name] : layers)
        EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
    EXPECT_EQ(Layers::NameToLayer("Default"), 0) << "the engine's own layers stay";
}
