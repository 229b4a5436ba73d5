/*
 * Queues two placements as text, lets a ScriptedStart carry them out on the first step of a
 * hand-built scene, and inspects the result. Only the katana gets a template, so one run shows
 * both outcomes: an arm set up under the Arms container, and a warning in the log with nothing
 * created.
 */
#include <gtest/gtest.h>

#include "game/arms/Katana.h"
#include "game/core/Arms.h"
#include "game/dev/ScriptedStart.h"
#include "game/items/ItemDefine.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "support/LogCapture.h"

TEST(ScriptedStart, PlacesAnArmAtItsPointAndLevelAndWarnsOfAMissingTemplate) {
    Scene scene;
    FrameLoop loop;
    ItemDefine& define = scene.CreateObject("Items").AddComponent<ItemDefine>();
    define.Katana = Template("Katana", [](SceneObject& root) {
        root.AddComponent<RigidBody>();
        root.AddComponent<BoxCollider>(Vec3(0.1f, 0.1f, 1.0f), Vec3::zero());
        root.AddComponent<Katana>();
    });
    Arms& container = scene.CreateObject("Arms").AddComponent<Arms>();
    // The list is static, so it is emptied before use and again after the step; leftovers would
    // reach the next scene that has a ScriptedStart.
    ScriptedStart::Placements().clear();
    ASSERT_EQ(ScriptedStart::AddPlacement("Katana:3@2,0.5,4"), "");
    // An empty string means the text was accepted; the lack of a handgun template shows only when
    // the step tries to place it.
    ASSERT_EQ(ScriptedStart::AddPlacement("Handgun@0,0,1"), "");
    scene.CreateObject("Start").AddComponent<ScriptedStart>();
    LogCapture log;
    loop.Step(scene, 1.0f / 60.0f);
    ScriptedStart::Placements().clear();

    const std::vector<Arm*> arms = scene.FindObjectsOfType<Arm>();
    ASSERT_EQ(arms.size(), 1u) << "the handgun has no template here";
    const Arm& katana = *arms[0];
    EXPECT_EQ(katana.itemType, ItemType::Katana);
    EXPECT_EQ(katana.level, 3);
    EXPECT_EQ(katana.nameLevel, "3");
    EXPECT_EQ(katana.AttackPower, define.GetItemConsiderLevel(ItemType::Katana, 3).Power);
    EXPECT_EQ(katana.transform().parent(), &container.transform());
    // It lies on the point's height, not half sunk into it.
    const Vec3 at = katana.transform().position();
    // Height is left out here because the 0.5 applies to the collider's lowest point, not to the
    // root's position.
    EXPECT_LT((Vec3(at.x, 0, at.z) - Vec3(2, 0, 4)).Magnitude(), 0.01f);
    EXPECT_NEAR(katana.col->bounds().min().y, 0.5f, 0.01f);
    bool warned = false;
    for (const std::string& line : log.lines)
        warned = warned || line.find("Handgun template is not in this build") != std::string::npos;
    EXPECT_TRUE(warned);
}
