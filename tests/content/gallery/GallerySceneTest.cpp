/*
 * Loads the real gallery scene, steps it at a fixed rate and inspects what its pager shows. Open
 * replaces the scene and the pager pointer, Show or an injected key turns the page, and Run lets
 * the frames pass that animation, effects and layout need before anything is read. Entries are
 * found by label, so a changed caption has to be changed here as well. Pointers into the pager's
 * pages belong to the scene that is loaded and must not be kept across Open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "animation/Animator.h"
#include "animation/SkinnedMeshRenderer.h"
#include "app/Input.h"
#include "content/ContentRegistry.h"
#include "content/gallery/GalleryPager.h"
#include "content/gallery/GalleryPose.h"
#include "content/gallery/GalleryScene.h"
#include "content/hud/HoldButton.h"
#include "game/city/Lod.h"
#include "game/enemies/DamageText.h"
#include "physics/RigidBody.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/Water.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
// The gallery as `dizor --gallery` opens it, stepped at 60 frames a second.
class GalleryScene_ : public testing::Test {
protected:
    // Input, the screen size and the registered content are in place before Open, so the scene
    // loads with them.
    void SetUp() override {
        Log::SetQuiet(true);
        Input::Reset();
        Screen::width = 1280;
        Screen::height = 720;
        RegisterContent();
        Open(1);
    }
    // The start page and the input are static and would otherwise carry over into the next test.
    void TearDown() override {
        GalleryScene::SetStartPage(1);
        SceneManager::Unload();
        Input::Reset();
    }
    // The start page has to be set before the load. The pager belongs to the new scene, so it is
    // looked up again each time. A failed assertion here leaves only this helper, not the calling
    // test.
    void Open(int page) {
        GalleryScene::SetStartPage(page);
        ASSERT_TRUE(SceneManager::LoadNow(GalleryScene::kName));
        pager = SceneManager::Active()->FindObjectOfType<GalleryPager>();
        ASSERT_TRUE(pager);
    }
    // Each frame lasts a sixtieth of a second, so 70 frames are a little over one second.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            loop.StepActive(1.0f / 60.0f);
    }
    // Shows every page in turn, long enough for its poses, rag doll and effects to play.
    template <class Visit>
    void EachPage(Visit visit, int frames = 3) {
        // The page is still up when the visitor runs, so it sees live objects. The last page stays
        // up afterwards.
        for (int k = 0; k < pager->pageCount(); ++k) {
            pager->Show(k);
            Run(frames);
            visit(pager->pages[static_cast<size_t>(k)]);
        }
    }
    // Returns the first match in page order, or null when no entry has the label. Labels must
    // match exactly, line breaks included.
    const GalleryPage::Shown* Entry(const std::string& label) const {
        for (const GalleryPage& page : pager->pages)
            for (const GalleryPage::Shown& shown : page.entries)
                if (shown.label == label) return &shown;
        return nullptr;
    }
    // Gives an index counted from 0, as Show takes it, or -1 when no page has the label.
    int PageOf(const std::string& label) const {
        for (int k = 0; k < pager->pageCount(); ++k)
            for (const GalleryPage::Shown& shown : pager->pages[static_cast<size_t>(k)].entries)
                if (shown.label == label) return k;
        return -1;
    }
    // One frame with the key down and one with it up, so that two calls in a row count as two
    // separate presses.
    void Press(Key key) {
        Input::InjectKey(key, true);
        Run(1);
        Input::InjectKey(key, false);
        Run(1);
    }
    // Relies on the search leaving out inactive objects: the paging test expects "Standing" to
    // vanish from this set once its page is hidden. Equal captions count once.
    std::set<std::string> ActiveLabels() const {
        std::set<std::string> out;
        for (Text* text : SceneManager::Active()->FindObjectsOfType<Text>())
            if (text->sceneObject().name == "Label") out.insert(text->text);
        return out;
    }

    FrameLoop loop;
    // Not owned; valid until the next load or unload of the scene.
    GalleryPager* pager = nullptr;
};

// A missing bone gives zero angles. Where two entries are compared, both lacking the bone differ
// by nothing and fail the test's minimum swing.
Vec3 BoneRotation(const GalleryPage::Shown& entry, const char* bone) {
    SceneObject* found = entry.object->FindDeep(bone);
    return found ? found->transform().localRotation().EulerAngles() : Vec3::zero();
}

TEST_F(GalleryScene_, EveryKindOfThingIsShownAsTheGameBuildsIt) {
    EXPECT_GE(pager->pageCount(), 6);
    // The visitor only collects names and counts over all pages; the expectations follow once
    // every page has been seen. A thing may thus move to another page without breaking this test.
    std::set<std::string> states, controls;
    int ragBodies = 0, detailedSeas = 0, simpleSeas = 0, numbers = 0, lyingPoses = 0, riders = 0;
    EachPage(
        [&](const GalleryPage& page) {
            for (const GalleryPage::Shown& e : page.entries) {
                ASSERT_TRUE(e.object) << e.label;
                SceneObject& obj = *e.object;
                // The states of a disabled animator are not collected.
                if (Animator* a = obj.GetComponentInChildren<Animator>(); a && a->enabled()) {
                    // Both layers feed one set, so it does not matter which of them plays a given
                    // state.
                    states.insert(a->GetCurrentStateInfo(0).name);
                    states.insert(a->GetCurrentStateInfo(a->GetLayerIndex("Action Layer")).name);
                }
                ragBodies += static_cast<int>(obj.GetComponentsInChildren<RigidBody>().size());
                // The conditional picks the counter itself, and the increment then applies to
                // whichever was chosen.
                for (Water* w : obj.GetComponentsInChildren<Water>())
                    (w->quality() == Water::Quality::Detailed ? detailedSeas : simpleSeas) += 1;
                // A damage number counts only once its text object exists and has something
                // written in it.
                for (DamageText* d : obj.GetComponentsInChildren<DamageText>())
                    numbers += d->ThisText && !d->ThisText->text.empty();
                for (HoldButton* b : obj.GetComponentsInChildren<HoldButton>())
                    controls.insert(b->sceneObject().name);
                // Adds at most one for each entry, even if both names were found under it.
                lyingPoses += obj.FindDeep("FBpose") != nullptr || obj.FindDeep("FFpose") != nullptr;
                riders += obj.FindDeep("RidingDizor") != nullptr;
            }
        },
        70);
    for (const char* state : {"Locomotion", "Fall", "Kick", "Throw"})
        EXPECT_TRUE(states.count(state)) << state;
    EXPECT_EQ(lyingPoses, 2);
    // Dizor riding alone, and seated on each of the four vehicles.
    EXPECT_EQ(riders, 5);
    EXPECT_GE(ragBodies, 10) << "the rag doll's bodies";
    EXPECT_EQ(detailedSeas, 1);
    EXPECT_EQ(simpleSeas, 1);
    EXPECT_EQ(numbers, 2);
    for (const char* name :
         {"Aim", "Attack", "Fire", "Throw", "Left", "Right", "Accel", "Back", "Stop", "TankFire"})
        EXPECT_TRUE(controls.count(name)) << name;

    // The blood bursts again and again while its page is up.
    const int bloodPage = PageOf("Blood");
    // PageOf gives -1 for a missing label, which must not reach Show.
    ASSERT_GE(bloodPage, 0);
    pager->Show(bloodPage);
    Run(70);
    EXPECT_TRUE(Entry("Blood")->object->GetComponentInChildren<ParticleSystem>()) << "a burst is playing";
}

TEST_F(GalleryScene_, EachPoseIsReachedAndThenHeld) {
    pager->Show(PageOf("Walking"));
    Run(3);
    const GalleryPage::Shown* standing = Entry("Standing");
    const GalleryPage::Shown* walking = Entry("Walking");
    const GalleryPage::Shown* running = Entry("Running");
    // The three pointers are followed without further checks below, so a missing entry has to stop
    // the test here.
    ASSERT_TRUE(standing && walking && running);
    EXPECT_TRUE(walking->object->GetComponentInChildren<GalleryPose>()->posed());
    EXPECT_FLOAT_EQ(running->object->GetComponentInChildren<Animator>()->GetFloat("FB"), 1.0f);
    // The same bone is read from three entries at the same moment. Walking is compared with both
    // others, so three figures stuck in one pose would fail.
    const Vec3 stand = BoneRotation(*standing, "Hip_R"), walk = BoneRotation(*walking, "Hip_R"),
               run = BoneRotation(*running, "Hip_R");
    EXPECT_GT((walk - stand).Magnitude(), 3.0f) << "the walking thigh swings away from standing";
    EXPECT_GT((run - walk).Magnitude(), 3.0f);
    // Another second and a half passes; a pose that kept playing would have moved the thigh by
    // then.
    Run(90);
    EXPECT_LT((BoneRotation(*walking, "Hip_R") - walk).Magnitude(), 0.01f)
        << "the pose stays for the picture";

    // The lying bodies rest on the floor, neither sunk into it nor floating.
    pager->Show(PageOf("Lying on his back\nFBpose"));
    Run(2);
    for (const char* label : {"Lying on his back\nFBpose", "Lying face down\nFFpose"}) {
        SkinnedMeshRenderer* skin = Entry(label)->object->GetComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_TRUE(skin);
        // Starts far above the figure so that the first vertex replaces it. A skin without
        // vertices would leave it there and fail the check.
        float lowest = 1e9f;
        // The skinned vertices are in the renderer's own space and must be brought into the world
        // before their height is compared with that of the entry's object. The tolerance works
        // both ways: 0.04 too low fails just as 0.04 too high does.
        for (const Vec3& v : skin->SkinnedMesh().vertices)
            lowest = std::min(lowest, skin->transform().TransformPoint(v).y);
        EXPECT_NEAR(lowest, Entry(label)->object->transform().position().y, 0.03f) << label;
    }
}

TEST_F(GalleryScene_, NearAndFarCopiesShowDifferentLevelsOfDetail) {
    const std::pair<const char*, const char*> pairs[] = {
        {"Lamp: near", "Lamp: far"}, {"House 1: near", "House 1: far"}, {"Tree 2: near", "Tree 2: far"}};
    for (const auto& [near, far] : pairs) {
        pager->Show(PageOf(near));
        Run(40);  // past the switchers' first checks
        // Collects the meshes by address, so near and far differ only if they use different mesh
        // objects. The pad is left out because it would otherwise keep the set from being empty
        // even with the thing itself gone.
        auto shown = [&](const char* label) {
            std::set<const Mesh*> meshes;
            for (MeshRenderer* r : Entry(label)->object->GetComponentsInChildren<MeshRenderer>())
                if (r->sceneObject().name != "Pad") meshes.insert(r->mesh.get());
            return meshes;
        };
        EXPECT_FALSE(shown(near).empty()) << near;
        EXPECT_NE(shown(near), shown(far)) << near << " / " << far;
    }
    for (Lod* lod : SceneManager::Active()->FindObjectsOfType<Lod>())
        EXPECT_FALSE(lod->enabled());
}

TEST_F(GalleryScene_, EveryEntryHasItsLabelUnderItOnScreen) {
    // A failed assertion in this visitor ends the check of that page only; the next page is still
    // visited.
    EachPage([&](const GalleryPage& page) {
        ASSERT_FALSE(page.entries.empty()) << page.title;
        Camera* camera = Camera::main(*SceneManager::Active());
        ASSERT_TRUE(camera);
        for (const GalleryPage::Shown& e : page.entries) {
            ASSERT_TRUE(e.text) << e.label;
            EXPECT_EQ(e.text->text, e.label);
            EXPECT_TRUE(e.text->sceneObject().activeInHierarchy()) << e.label;
            // Screen y grows upward, so a label lies under its thing when its yMax does not exceed
            // the thing's bottom.
            const Rect label = e.text->rectTransform().ScreenRect();
            EXPECT_GE(label.xMin(), -1.0f) << page.title << ": " << e.label;
            EXPECT_LE(label.xMax(), Screen::width + 1.0f) << e.label;
            EXPECT_GE(label.yMin(), 0.0f) << page.title << ": " << e.label;
            float thingBottom = 0.0f;
            // Entries of a UI page have a rectangle of their own on the screen, whose lower edge
            // is the bottom. Those of a world page are judged by the projection of their origin.
            if (page.ui) {
                const Rect cell = e.object->GetComponent<RectTransform>()->ScreenRect();
                EXPECT_GE(cell.xMin(), 0.0f) << e.label;
                EXPECT_LE(cell.xMax(), static_cast<float>(Screen::width)) << e.label;
                // The top 14 percent is kept for the title: on a screen 720 high, cells must end
                // at or below 619.2.
                EXPECT_LE(cell.yMax(), static_cast<float>(Screen::height) * 0.86f)
                    << e.label << " under the title";
                thingBottom = cell.yMin();
            } else {
                const Vec3 base = camera->WorldToScreenPoint(e.object->transform().position());
                // A point behind the camera can still project to x and y inside the screen, so the
                // depth must be positive too.
                EXPECT_GT(base.z, 0.0f) << e.label;
                EXPECT_GT(base.x, 0.0f) << e.label;
                EXPECT_LT(base.x, static_cast<float>(Screen::width)) << e.label;
                thingBottom = base.y;
            }
            EXPECT_LE(label.yMax(), thingBottom + 1.0f)
                << page.title << ": the label of " << e.label << " is under it";
        }
    });
}

TEST_F(GalleryScene_, PagesTurnByNumberByArrowKeysAndAroundTheEnds) {
    Run(2);
    EXPECT_EQ(pager->currentPage(), 0);
    const std::set<std::string> first = ActiveLabels();
    EXPECT_TRUE(first.count("Standing"));
    for (int k = 1; k < pager->pageCount(); ++k) {
        EXPECT_FALSE(pager->pages[static_cast<size_t>(k)].overlay->activeSelf());
        // A page need not have a world part, and a null one counts as hidden.
        SceneObject* world = pager->pages[static_cast<size_t>(k)].world.get();
        EXPECT_TRUE(!world || !world->activeSelf());
    }

    Press(Key::Right);
    EXPECT_EQ(pager->currentPage(), 1);
    const std::set<std::string> second = ActiveLabels();
    EXPECT_FALSE(second.empty());
    EXPECT_FALSE(second.count("Standing")) << "the first page's things went away";
    EXPECT_NE(first, second);
    EXPECT_TRUE(pager->pages[1].world->activeSelf());
    EXPECT_FALSE(pager->pages[0].world->activeSelf());

    // From page 1 the first press leads to page 0 and the second wraps round to the last.
    Press(Key::Left);
    Press(Key::Left);
    EXPECT_EQ(pager->currentPage(), pager->pageCount() - 1) << "back past the first page to the last";

    // Start pages count from 1 but currentPage counts from 0, so opening 3 gives 2.
    Open(3);
    EXPECT_EQ(pager->currentPage(), 2);
    Open(999);
    EXPECT_EQ(pager->currentPage(), pager->pageCount() - 1) << "a page past the end opens the last";
}
}  // namespace
