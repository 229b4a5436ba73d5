#include "UiFixture.h"
#include "ui/UiSystem.h"

namespace {
class LayoutOnce : public UiFixture {
protected:
    uint64_t Passes() { return scene.GetSystem<UiSystem>().Tree().LayoutPasses(); }
    // A panel at the bottom left and a badge held at the panel's top right corner.
    void Build() {
        panel = &Element("panel", {10, 10}, {200, 100});
        SceneObject& badge = Element("badge", {0, 0}, {20, 20}, panel);
        badgeRect = badge.GetComponent<RectTransform>();
        badgeRect->SetAnchors({1, 1}, {1, 1});
        badgeRect->SetPivot({1, 1});
        badgeRect->SetAnchoredPosition({0, 0});
        canvasRight = &Element("right", {0, 0}, {50, 50});
        canvasRight->GetComponent<RectTransform>()->SetAnchors({1, 0}, {1, 0});
        canvasRight->GetComponent<RectTransform>()->SetPivot({1, 0});
        canvasRight->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    }
    float BadgeRight() { return badgeRect->ScreenRect().xMax(); }
    float RightEdge() { return canvasRight->GetComponent<RectTransform>()->ScreenRect().xMax(); }

    SceneObject* panel = nullptr;
    SceneObject* canvasRight = nullptr;
    RectTransform* badgeRect = nullptr;
};
}  // namespace

TEST_F(LayoutOnce, AStillInterfaceIsNotLaidOutAgain) {
    Build();
    Frame();
    const uint64_t settled = Passes();
    Frame();
    Frame();
    EXPECT_EQ(Passes(), settled);
    // Switching things on and off and moving an element by hand changes no rectangle.
    panel->SetActive(false);
    panel->SetActive(true);
    panel->transform().SetLocalPosition(panel->transform().localPosition() + Vec3(5, 0, 0));
    Frame();
    EXPECT_EQ(Passes(), settled);
}

TEST_F(LayoutOnce, AChangedRectangleIsLaidOutOnceThatFrameAndItsChildrenFollow) {
    Build();
    Frame();
    EXPECT_FLOAT_EQ(BadgeRight(), 210.0f);
    const uint64_t before = Passes();
    panel->GetComponent<RectTransform>()->SetSizeDelta({300, 100});
    Frame();
    EXPECT_EQ(Passes(), before + 1);
    EXPECT_FLOAT_EQ(BadgeRight(), 310.0f);

    // A new element is laid out from where it stands, then follows its parent too.
    SceneObject& late = Element("late", {0, 0}, {10, 10}, panel);
    RectTransform& lateRect = *late.GetComponent<RectTransform>();
    lateRect.SetAnchors({1, 0}, {1, 0});
    lateRect.SetPivot({1, 0});
    lateRect.SetAnchoredPosition({0, 0});
    Frame();
    panel->GetComponent<RectTransform>()->SetSizeDelta({250, 100});
    Frame();
    EXPECT_FLOAT_EQ(lateRect.ScreenRect().xMax(), 260.0f);
}

TEST_F(LayoutOnce, TheInterfaceFollowsAResizedScreen) {
    Build();
    Frame();
    EXPECT_FLOAT_EQ(RightEdge(), 800.0f);
    Screen::width = 1000;
    Frame();
    EXPECT_FLOAT_EQ(RightEdge(), 1000.0f);
    // A scale chosen by hand takes effect too.
    canvas->SetScaleFactor(2.0f);
    Frame();
    EXPECT_FLOAT_EQ(RightEdge(), 1000.0f);
    EXPECT_FLOAT_EQ(canvasRight->GetComponent<RectTransform>()->ScreenRect().width, 100.0f);
}
