#include <gtest/gtest.h>

#include "support/ExpectNear.h"
#include "scene/Engine.h"

TEST(Transform, WorldPoseFollowsParents) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = parent.CreateChild("child");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});

    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), Vec3::right());
    ExpectNear(child.transform().InverseTransformPoint({12, 0, 0}), Vec3::zero());

    // Moving the parent moves the cached world pose of the child.
    parent.transform().SetPosition({0, 5, 0});
    ExpectNear(child.transform().position(), {2, 5, 0});

    child.transform().SetPosition({0, 5, 4});
    ExpectNear(child.transform().localPosition(), {-2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    SceneObject& item = scene.CreateObject("item");
    a.transform().SetPosition({5, 0, 0});
    a.transform().SetRotation(Quat::Euler(0, 45, 0));
    item.transform().SetPosition({1, 2, 3});
    item.transform().SetRotation(Quat::Euler(0, 10, 0));

    item.transform().SetParent(&a.transform(), true);
    ExpectNear(item.transform().position(), {1, 2, 3});
    EXPECT_NEAR(item.transform().eulerAngles().y, 10.0f, 1e-3f);
    EXPECT_EQ(item.Parent(), &a);
    EXPECT_EQ(scene.Roots().size(), 2u);

    Vec3 local = item.transform().localPosition();
    item.transform().SetParent(&b.transform(), false);
    ExpectNear(item.transform().localPosition(), local);
    ExpectNear(item.transform().position(), local);

    // An object cannot go under its own descendant.
    Log::SetQuiet(true);
    a.transform().SetParent(&b.transform());
    b.transform().SetParent(&a.transform());
    Log::SetQuiet(false);
    EXPECT_EQ(a.Parent(), &b);
    EXPECT_EQ(b.Parent(), nullptr);
}

TEST(Transform, SiblingOrderAndFind) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& x = root.CreateChild("x");
    root.CreateChild("y");
    SceneObject& z = root.CreateChild("z");
    z.CreateChild("deep").CreateChild("deeper");

    z.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0).sceneObject().name, "z");
    EXPECT_EQ(z.transform().GetSiblingIndex(), 0);
    x.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(2).sceneObject().name, "x");

    EXPECT_NE(root.transform().Find("z/deep/deeper"), nullptr);
    EXPECT_EQ(root.transform().Find("deeper"), nullptr);  // Find looks at direct children only
    EXPECT_EQ(root.FindDeep("deeper")->name, "deeper");
    z.SetActive(false);
    EXPECT_EQ(root.FindDeep("deeper", false), nullptr);
    EXPECT_NE(root.FindDeep("deeper", true), nullptr);
}

// Marking stops at a part already dirty, and versions are read up the chain: every order of moves
// and reads must still give the right pose, and a move must show in the versions of the moved
// part and everything under it, and nowhere else.
TEST(Transform, MovesReadInAnyOrderGiveTheRightPoseAndVersion) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& middle = root.CreateChild("middle");
    SceneObject& leaf = middle.CreateChild("leaf");
    SceneObject& aside = root.CreateChild("aside");
    middle.transform().SetLocalPosition({0, 1, 0});
    leaf.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(leaf.transform().position(), {0, 1, 1});

    root.transform().SetPosition({10, 0, 0});
    ExpectNear(middle.transform().position(), {10, 1, 0});  // the leaf is left dirty
    root.transform().SetPosition({20, 0, 0});                // the root is clean again, the leaf not
    middle.transform().SetLocalPosition({0, 2, 0});          // marking stops at the dirty leaf
    ExpectNear(leaf.transform().position(), {20, 2, 1});

    struct Move {
        const char* what;
        SceneObject* moved;
        bool leafChanges, asideChanges;
    } moves[] = {
        {"the root", &root, true, true},
        {"the middle", &middle, true, false},
        {"the leaf", &leaf, true, false},
        {"a sibling", &aside, false, true},
    };
    for (const Move& m : moves) {
        const uint64_t leafBefore = leaf.transform().version(), asideBefore = aside.transform().version();
        m.moved->transform().SetLocalPosition(m.moved->transform().localPosition() + Vec3(1, 0, 0));
        EXPECT_EQ(leaf.transform().version() != leafBefore, m.leafChanges) << m.what;
        EXPECT_EQ(aside.transform().version() != asideBefore, m.asideChanges) << m.what;
    }
    ExpectNear(leaf.transform().position(), {23, 2, 1});

    // Moved under another parent, a part's version changes and its pose follows the new one.
    const uint64_t before = leaf.transform().version();
    leaf.transform().SetParent(&aside.transform(), false);
    EXPECT_NE(leaf.transform().version(), before);
    ExpectNear(leaf.transform().position(), aside.transform().position() + Vec3(1, 0, 1));
}
