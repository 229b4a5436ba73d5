/*
 * Takes every tested arm in the main scene and compares two sets of screen rectangles: the
 * controls its layout shows and the box around Dizor as the camera sees him. DizorOnScreen builds
 * that box from projected points, and Overlap decides each pair. The arms are taken one after
 * another in the same scene, so each round must leave the aim released for the next. The whole run
 * is repeated for each screen size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "animation/SkinnedMeshRenderer.h"
#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "game/arms/Arm.h"
#include "game/core/Arms.h"
#include "game/dev/ScriptedStart.h"
#include "game/input/InputProxy.h"
#include "game/input/InputUIManager.h"
#include "game/input/SiteManager.h"
#include "game/items/ItemDefine.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "render/Camera.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/RectTransform.h"

namespace {
struct Size {
    int width, height;
};

// Both comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one starting at 10 are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Coordinates are cut to whole pixels, which is enough for a failure message but may hide an
// overlap of less than one.
std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + ")";
}

// Dizor as the game camera draws it: his bones padded by the half width of a limb, and the arm in
// his hand by its box.
Rect DizorOnScreen(const DizorController& dizor, const Camera& camera) {
    // The box starts inside out, so the first point sets all four sides. If no point is added the
    // width stays negative, which the caller's minimum width catches.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](const Vec3& world) {
        const Vec3 p = camera.WorldToScreenPoint(world);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    // Limbs are padded along the camera's own right and up axes, so the padding shows at full
    // width whichever way he faces.
    const Transform& view = camera.transform();
    constexpr float kLimb = 0.12f;
    for (const Renderer* r : dizor.sceneObject().GetComponentsInChildren<Renderer>()) {
        if (!r->enabled()) continue;
        // A skinned body is measured by its bones, each adding four points around its joint; other
        // renderers, such as a held arm, use their box.
        if (const auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(r)) {
            for (const Ref<SceneObject>& bone : skin->bones)
                if (bone)
                    for (const Vec3& side : {view.right(), view.up()}) {
                        add(bone->transform().position() + side * kLimb);
                        add(bone->transform().position() - side * kLimb);
                    }
            continue;
        }
        const Bounds b = r->WorldBounds();
        // The three low bits of i choose min or max for each axis: i = 5 takes max x, min y and
        // max z. All eight corners are needed because any of them can be outermost on the screen.
        for (int i = 0; i < 8; ++i)
            add(Vec3(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                     i & 4 ? b.max().z : b.min().z));
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

class ArmLayouts : public ::testing::TestWithParam<Size> {};
}  // namespace

// Each arm taken in the main scene: whatever its layout shows stays off Dizor, on a wide screen and
// on a 4:3 one; the sight takes the arm's size, and its aiming size while a fire arm is aimed.
TEST_P(ArmLayouts, NoControlOfAnArmsLayoutCoversDizorAtTheDefaultCamera) {
    Log::SetQuiet(true);
    Screen::width = GetParam().width;
    Screen::height = GetParam().height;
    RegisterContent();
    // Placements and the spawn setting are static, so they are set before the load, whatever an
    // earlier test left in them.
    ScriptedStart::Placements().clear();
    ASSERT_EQ(ScriptedStart::SetSpawn("off"), "");
    SceneManager::LoadNow(MainScene::kName);
    Scene& scene = *SceneManager::Active();
    FrameLoop loop;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            loop.StepActive(1.0f / 60.0f);
    };
    frames(30);
    DizorController* dizor = DizorController::Ins(scene);
    LerpCamera* rig = LerpCamera::Ins(scene);
    InputUIManager* layouts = InputUIManager::Ins(scene);
    InputProxy* input = InputProxy::Ins(scene);
    ItemDefine* define = ItemDefine::Ins(scene);
    ASSERT_TRUE(dizor && rig && rig->thisCamera && layouts && input && define);
    RectTransform* sight = SiteManager::Ins(scene) ? SiteManager::Ins(scene)->myRect.get() : nullptr;
    ASSERT_TRUE(sight);

    // Measures Dizor anew on each call, since his pose and what he holds change with the arm.
    auto check = [&](const std::string& what) {
        const Rect body = DizorOnScreen(*dizor, *rig->thisCamera);
        // An inside-out or tiny box would overlap next to nothing, and every control would pass
        // for the wrong reason.
        ASSERT_GT(body.width, 10.0f) << what;
        const Ref<SceneObject>* controls[] = {
            &layouts->Turn, &layouts->GetOff, &layouts->Aim,     &layouts->Throw, &layouts->Attack,
            &layouts->Fire, &layouts->Left,   &layouts->Right,   &layouts->Accel, &layouts->Back,
            &layouts->Stop, &layouts->Move,   &layouts->TankFire};
        int shown = 0;
        for (const Ref<SceneObject>* c : controls) {
            // Controls that are unset or hidden in the current layout are skipped.
            if (!*c || !(*c)->activeInHierarchy()) continue;
            ++shown;
            const Rect r = (*c)->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_FALSE(Overlap(r, body))
                << what << ": " << (*c)->name << " " << Describe(r) << " covers Dizor " << Describe(body);
        }
        // Without a minimum, a layout that showed nothing would pass.
        EXPECT_GE(shown, 2) << what;
    };
    // The cast relies on the item kinds 0 to 9 all being arms with a template; the assertions
    // below stop the test at one that is not.
    for (int k = 0; k < 10; ++k) {
        const auto kind = static_cast<ItemType>(k);
        const Template* tmpl = define->GetTemplate(kind);
        ASSERT_TRUE(tmpl && *tmpl) << Arm::KindName(kind);
        Arms* container = Arms::Ins(scene);
        SceneObject& obj = scene.Instantiate(*tmpl, Vec3(1, 0.3f, 2), Quat::identity(),
                                             container ? &container->transform() : nullptr);
        frames(1);
        Arm* arm = obj.GetComponent<Arm>();
        ASSERT_TRUE(arm) << Arm::KindName(kind);
        // Taken by a tap, as in play, followed by a second for the arm, the layout and the sight
        // to settle.
        arm->TapThis();
        frames(60);
        // If the tap had not worked, the previous arm's layout would be measured under this one's
        // name.
        ASSERT_EQ(ArmManager::Ins(scene)->currentArm.get(), arm);
        const std::string name = Arm::KindName(kind);
        check(name);
        EXPECT_EQ(sight->sizeDelta(), arm->UsuallySite->Size) << name;
        if (arm->uiType != UIType::FireArm) continue;
        // Aimed, the view narrows onto him (the scope hides him): only the sight is checked.
        input->InputAim(true);
        frames(60);
        EXPECT_EQ(sight->sizeDelta(), arm->AmingSite->Size) << name << " aimed";
        // Let go of the aim and wait again, or the next arm would be measured with the view still
        // narrowed.
        input->InputAim(false);
        frames(60);
    }
    Log::SetQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(Screens, ArmLayouts, ::testing::Values(Size{1280, 720}, Size{1024, 768}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined with a plain x, as in 1280x720.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
