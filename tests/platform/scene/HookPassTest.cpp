/*
 * Checks which components each of the FixedUpdate, Update and LateUpdate passes calls, in what
 * order, and what happens when the set changes in the middle of a pass. Components write a tag and
 * a letter for the hook to a common journal, and FrameJournal returns the entries of exactly one
 * frame. Tests usually run a frame beforehand, so that new components have started before the
 * order is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
std::vector<std::string> journal;

struct Ticks : Component {
    std::string tag;
    explicit Ticks(std::string t) : tag(std::move(t)) {}
    void Update() override { journal.push_back(tag + ".U"); }
    void FixedUpdate() override { journal.push_back(tag + ".F"); }
    void LateUpdate() override { journal.push_back(tag + ".L"); }
};

struct OnlyLate : Component {
    std::string tag;
    explicit OnlyLate(std::string t) : tag(std::move(t)) {}
    void LateUpdate() override { journal.push_back(tag + ".L"); }
};

// Runs whatever a test hands it in its Update.
struct Actor : Component {
    std::function<void()> act;
    void Update() override {
        journal.push_back("actor.U");
        // An empty std::function throws when called, so an actor without a task only writes its
        // line.
        if (act) act();
    }
};

// Overrides Update only through its base, and privately.
struct Hidden : Component {
private:
    // Private access does not stop a virtual call made through Component, so the pass must still
    // find this override.
    void Update() override { journal.push_back("hidden.U"); }
};
struct HiddenChild : Hidden {};

// Overrides none of the three per-frame hooks, so it should add nothing to their passes.
struct Quiet : Component {
    void Start() override {}
};

class HookPass : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Scene scene;
    FrameLoop loop;
    // One frame of 0.02 s: exactly one fixed step.
    void Frame() { loop.Step(scene, 0.02f); }
    // Empties the journal first and returns a copy, so the result holds one frame and stays intact
    // when later frames write more.
    std::vector<std::string> FrameJournal() {
        journal.clear();
        Frame();
        return journal;
    }
};
}  // namespace

TEST_F(HookPass, EachPassRunsInTheOrderComponentsWereAdded) {
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    // The components are added in an order that matches neither the creation of their objects nor
    // the tree, so only the order of adding explains the expected list.
    b.AddComponent<Ticks>("b1");
    a.AddComponent<Quiet>();
    a.AddComponent<OnlyLate>("a1");
    a.CreateChild("c").AddComponent<Ticks>("c1");
    b.AddComponent<OnlyLate>("b2");
    a.AddComponent<Ticks>("a2");
    Frame();
    EXPECT_EQ(FrameJournal(), (std::vector<std::string>{"b1.F", "c1.F", "a2.F", "b1.U", "c1.U", "a2.U", "b1.L",
                                                        "a1.L", "c1.L", "b2.L", "a2.L"}));

    // Removing some leaves the others in their order; a newcomer goes last.
    DestroyImmediate(*a.GetComponent<OnlyLate>());
    // Takes effect when the next frame ends, unlike the immediate removal above, so a frame is run
    // before the newcomer is added.
    Destroy(*b.GetComponent<Ticks>());
    Frame();
    scene.CreateObject("d").AddComponent<Ticks>("d1");
    Frame();
    EXPECT_EQ(FrameJournal(),
              (std::vector<std::string>{"c1.F", "a2.F", "d1.F", "c1.U", "a2.U", "d1.U", "c1.L", "b2.L", "a2.L", "d1.L"}));
}

TEST_F(HookPass, ChangesMadeDuringAPassAreSafeAndSeenAtOnce) {
    Actor& actor = scene.CreateObject("actor").AddComponent<Actor>();
    Ticks& doomed = scene.CreateObject("doomed").AddComponent<Ticks>("doomed");
    Ticks& switchedOff = scene.CreateObject("off").AddComponent<Ticks>("off");
    Ticks& switchedOn = scene.CreateObject("on").AddComponent<Ticks>("on");
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<Ticks>("inactive");
    // Gets every component started first, so what follows depends on the changes and not on a
    // pending Start.
    Frame();
    switchedOn.SetEnabled(false);
    hidden.SetActive(false);

    // The actor was added first, so its Update makes these changes before the pass reaches the
    // others: doomed and off must be skipped, while on must still be called in this pass.
    actor.act = [&] {
        DestroyImmediate(doomed.sceneObject());
        switchedOff.SetEnabled(false);
        switchedOn.SetEnabled(true);
        // Made in the pass: started (and first updated) in the next frame, never in this one.
        scene.CreateObject("late").AddComponent<Ticks>("late");
        // Makes this a single change: in the next frame the actor only writes its line. It comes
        // last because it discards the function that is running.
        actor.act = nullptr;
    };
    std::vector<std::string> updates;
    // Keeps only the Update entries, as the fixed pass ran before the changes and its lines are in
    // the journal too.
    for (const std::string& s : FrameJournal())
        if (s.ends_with(".U")) updates.push_back(s);
    EXPECT_EQ(updates, (std::vector<std::string>{"actor.U", "on.U"}));
    EXPECT_EQ(scene.Find("doomed"), nullptr);

    hidden.SetActive(true);
    updates.clear();
    for (const std::string& s : FrameJournal())
        if (s.ends_with(".U")) updates.push_back(s);
    // The reactivated component returns to its old place, ahead of the one added during the
    // previous frame.
    EXPECT_EQ(updates, (std::vector<std::string>{"actor.U", "on.U", "inactive.U", "late.U"}));
}

TEST_F(HookPass, ADestroyedComponentIsNotCalledLaterInTheSamePass) {
    Actor& first = scene.CreateObject("first").AddComponent<Actor>();
    Actor& second = scene.CreateObject("second").AddComponent<Actor>();
    Frame();
    // Each destroys the other at once: only the one that comes first runs.
    first.act = [&] {
        DestroyImmediate(second);
        first.act = nullptr;
    };
    second.act = [&] { DestroyImmediate(first); };
    // One line only: the first actor removes the second before its turn, so the second never gets
    // to destroy the first.
    EXPECT_EQ(FrameJournal(), (std::vector<std::string>{"actor.U"}));
    // The first actor survived and has no task left, so it alone runs again.
    EXPECT_EQ(FrameJournal(), (std::vector<std::string>{"actor.U"}));
}

TEST_F(HookPass, OverridesAreFoundThroughBasesAndPrivateOnes) {
    // HiddenChild declares no hook itself; the override is found in its base.
    scene.CreateObject("h").AddComponent<HiddenChild>();
    EXPECT_EQ(FrameJournal(), (std::vector<std::string>{"hidden.U"}));
}

TEST_F(HookPass, APassWalksOnlyTheComponentsThatOverrideItsHook) {
    SceneObject& crowd = scene.CreateObject("crowd");
    for (int i = 0; i < 50; ++i) crowd.CreateChild("q").AddComponent<Quiet>();
    Ticks& ticks = crowd.AddComponent<Ticks>("t");
    crowd.AddComponent<Ticks>("u");
    crowd.AddComponent<OnlyLate>("l");
    crowd.AddComponent<HiddenChild>();
    // The counts are right as soon as the components are added, before any frame. FixedUpdate has
    // t and u, Update has those and HiddenChild, LateUpdate has those two and l; the 50 quiet ones
    // appear in none.
    EXPECT_EQ(scene.HookedCount(ComponentHook::FixedUpdate), 2u);
    EXPECT_EQ(scene.HookedCount(ComponentHook::Update), 3u);
    EXPECT_EQ(scene.HookedCount(ComponentHook::LateUpdate), 3u);
    Destroy(ticks);
    // Destroy waits for the end of the frame, so the counts drop only after this. Each falls by
    // one because Ticks overrides all three hooks.
    Frame();
    EXPECT_EQ(scene.HookedCount(ComponentHook::FixedUpdate), 1u);
    EXPECT_EQ(scene.HookedCount(ComponentHook::Update), 2u);
    EXPECT_EQ(scene.HookedCount(ComponentHook::LateUpdate), 2u);
}
