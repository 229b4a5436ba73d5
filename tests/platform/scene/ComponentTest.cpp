/*
 * Pins down when component hooks run as objects are created, switched on and off, destroyed, or
 * replaced along with their scene. Most tests attach a Probe, whose hooks write to a common
 * journal, then step the frame loop and compare the journal with the exact order expected. Others
 * use small local components that count calls, or Ref handles that turn false once their target is
 * gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// Shared by all probes, so it records the order of calls across objects. It outlives each test and
// has to be emptied before the next.
std::vector<std::string> journal;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// Sees, in its Awake, whether the child that the template adds after it is already there.
struct SeesChild : Component {
    // Stays false if Awake never runs or runs before the child is added, so either mistake fails
    // the test.
    bool childThere = false;
    void Awake() override { childThere = sceneObject().FindDeep("child") != nullptr; }
};

class Moments : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Scene scene;
    FrameLoop loop;
    void Frame() { loop.Step(scene, 1.0f / 60.0f); }
};
}  // namespace

TEST_F(Moments, AwakeAtCreationStartBeforeFirstUpdate) {
    SceneObject& o = scene.CreateObject("o");
    o.AddComponent<Probe>("a");
    // No frame has run yet: both hooks were called within AddComponent, since the object is
    // active.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    Frame();
    // The second frame adds only an Update; Start does not run again.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(Moments, TemplateWakesOnlyAfterTheWholeTreeIsBuilt) {
    Template tmpl("thing", [](SceneObject& root) {
        // Added before the child exists. If it woke inside AddComponent, as on an active object
        // outside a template, it would not find the child.
        root.AddComponent<SeesChild>();
        root.AddComponent<Probe>("root");
        root.CreateChild("child").AddComponent<Probe>("child");
    });
    SceneObject& made = scene.Instantiate(tmpl, {1, 2, 3});
    EXPECT_TRUE(made.GetComponent<SeesChild>()->childThere);
    // Parents first.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(made.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(made.name, "thing");
}

TEST_F(Moments, InactiveObjectsWakeWhenFirstActivated) {
    SceneObject& o = scene.CreateObject("o");
    // Has to come before AddComponent, which would otherwise wake the probe at once.
    o.SetActive(false);
    o.AddComponent<Probe>("a");
    Frame();
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Moments, DeactivationStopsHooksAndRoutines) {
    struct Counter : Component {
        int ticks = 0;
        int routineTicks = 0;
        void Update() override { ++ticks; }
        // Counts before it waits, so starting the routine already adds one, ahead of any frame.
        Routine Count() {
            for (;;) {
                ++routineTicks;
                co_await NextFrame();
            }
        }
    };
    SceneObject& parent = scene.CreateObject("parent");
    Counter& c = parent.CreateChild("child").AddComponent<Counter>();
    c.StartRoutine(c.Count());
    Frame();
    Frame();
    EXPECT_EQ(c.ticks, 2);
    // One from StartRoutine, which runs up to the first wait, plus one for each of the two frames.
    EXPECT_EQ(c.routineTicks, 3);
    // Only the parent is switched off; the child's component must stop because of its ancestor.
    parent.SetActive(false);
    Frame();
    parent.SetActive(true);
    Frame();
    // Two updates before the pause, none during it and one after it.
    EXPECT_EQ(c.ticks, 3);          // no Update while inactive
    EXPECT_EQ(c.routineTicks, 3);   // the routine ended with the deactivation
    EXPECT_EQ(scene.RoutineCount(), 0u);

    // Switches off the component alone, on an object that is still active, and must stop Update
    // just the same.
    c.SetEnabled(false);
    Frame();
    EXPECT_EQ(c.ticks, 3);
}

TEST_F(Moments, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Killer : Component {
        Ref<SceneObject> victim;
        bool seenAliveAfterDestroy = false;
        void Update() override {
            // The handle turns false once the victim is gone, so later updates do not destroy it
            // twice.
            if (!victim) return;
            Destroy(*victim);
            // Read straight after the call, while the frame is still running, to show that Destroy
            // only marks the object.
            seenAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    SceneObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Probe>("v");
    victim.CreateChild("kid").AddComponent<Probe>("k");
    Ref<SceneObject> ref(victim);
    // Watches a component on the child, to show that destruction reaches the whole tree below the
    // victim.
    Ref<Probe> kidProbe(victim.FindDeep("kid")->GetComponent<Probe>());
    Killer& killer = scene.CreateObject("killer").AddComponent<Killer>();
    killer.victim = ref;
    Frame();
    EXPECT_TRUE(killer.seenAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidProbe);
    // Searches for the entries instead of comparing the whole journal, so the order in which
    // parent and child are destroyed is left open.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "v.OnDestroy"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "k.OnDestroy"), journal.end());
}

TEST_F(Moments, DestroyImmediateAndComponentOnlyDestroy) {
    SceneObject& o = scene.CreateObject("o");
    Probe& a = o.AddComponent<Probe>("a");
    o.AddComponent<Probe>("b");
    Ref<Probe> refA(a);
    // Removes one component and leaves the object with its other probe.
    DestroyImmediate(a);
    EXPECT_FALSE(refA);
    EXPECT_EQ(o.GetComponents<Probe>().size(), 1u);
    // The hook has already run when the call returns, without waiting for a frame.
    EXPECT_EQ(journal.back(), "a.OnDestroy");
    Ref<SceneObject> refO(o);
    DestroyImmediate(o);
    EXPECT_FALSE(refO);
    EXPECT_TRUE(scene.Roots().empty());
    Frame();  // nothing dangles
}

TEST_F(Moments, FindObjectOfTypeSeesDerivedTypesAndOnlyActiveObjects) {
    struct Base : Component {};
    struct Derived : Base {};
    EXPECT_EQ(scene.FindObjectOfType<Base>(), nullptr);
    SceneObject& o = scene.CreateObject("o");
    Derived& d = o.AddComponent<Derived>();
    // A search by base type returns the derived component.
    EXPECT_EQ(scene.FindObjectOfType<Base>(), &d);
    EXPECT_EQ(scene.FindObjectOfType<Derived>(), &d);
    o.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Base>(), nullptr);
    // Passing true includes inactive objects, so the component is hidden from the default search
    // but still exists.
    EXPECT_EQ(scene.FindObjectsOfType<Base>(true).size(), 1u);
}

TEST(Scenes, ChangeReplacesTheSceneAtTheEndOfTheFrameAndKeepsProcessState) {
    // Static because a local struct cannot use the function's ordinary variables, and because the
    // count must survive the change of scene.
    static int processWide = 0;
    struct Bump : Component {
        void Start() override { ++processWide; }
    };
    SceneManager::Register("TestA", [](Scene& s) { s.CreateObject("a").AddComponent<Bump>(); });
    SceneManager::Register("TestB", [](Scene& s) { s.CreateObject("b").AddComponent<Bump>(); });
    ASSERT_TRUE(SceneManager::LoadNow("TestA"));
    EXPECT_EQ(processWide, 1);  // a loaded scene has started before its first frame
    FrameLoop loop;
    SceneManager::LoadScene("TestB");
    // LoadScene only asks for the change, so the old scene stays active until the step below ends.
    EXPECT_NE(SceneManager::Active()->Find("a"), nullptr);
    loop.StepActive(0.02f);
    EXPECT_EQ(SceneManager::Active()->name(), "TestB");
    EXPECT_EQ(SceneManager::Active()->Find("a"), nullptr);
    // The new scene's component has started within the same step that replaced the old scene.
    EXPECT_EQ(processWide, 2);
    // The failed load below is intended, so logging is silenced just for that call.
    Log::SetQuiet(true);
    EXPECT_FALSE(SceneManager::LoadNow("NoSuchScene"));
    Log::SetQuiet(false);
    SceneManager::Unload();
}

TEST_F(Moments, AnObjectSwitchedOnByATemplateWakesWhenTheTemplateIsWhole) {
    SceneObject& elsewhere = scene.CreateObject("far").CreateChild("elsewhere");
    // Switched off before it gets its probe, so the probe has not woken when the template is
    // built.
    elsewhere.SetActive(false);
    elsewhere.AddComponent<Probe>("waiting");
    Template tmpl("thing", [&](SceneObject& root) {
        // Activates an object outside the template's own tree while the template is still being
        // built.
        elsewhere.SetActive(true);
        root.AddComponent<Probe>("built");
    });
    scene.Instantiate(tmpl);
    EXPECT_EQ(journal, (std::vector<std::string>{"waiting.Awake", "waiting.OnEnable", "built.Awake", "built.OnEnable"}));
}

// The count a long run watches for leaks: every object made at any depth, held until its tree is
// really gone (a later destruction at the end of the frame, an immediate one at once).
TEST_F(Moments, ObjectCountFollowsTreesMadeAndDestroyed) {
    const Template tree("tree", [](SceneObject& root) {
        root.CreateChild("a").CreateChild("b");
        root.CreateChild("c");
    });
    EXPECT_EQ(scene.ObjectCount(), 0u);
    SceneObject& first = scene.Instantiate(tree);
    SceneObject& second = scene.Instantiate(tree);
    scene.CreateObject("hidden", &second.transform()).SetActive(false);
    // Each tree has 4 objects: the root, a, b and c. Two trees and the inactive extra object make
    // 9.
    EXPECT_EQ(scene.ObjectCount(), 9u);
    Destroy(first);
    EXPECT_EQ(scene.ObjectCount(), 9u) << "still there until the frame ends";
    Frame();
    // The first tree's 4 objects are gone, leaving 5.
    EXPECT_EQ(scene.ObjectCount(), 5u);
    DestroyImmediate(*second.FindDeep("a"));
    // Destroying a takes its child b along, so 5 - 2 = 3 remain: the root, c and the hidden
    // object.
    EXPECT_EQ(scene.ObjectCount(), 3u);
    DestroyImmediate(second);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}
