#include "UiFixture.h"
#include "ui/IRaycastFilter.h"

namespace {
struct RefuseAll : Component, IRaycastFilter {
    bool IsRaycastLocationValid(const Vec2&) const override { return false; }
};

// Refuses touches on its left half only: the hook sees the screen point.
struct RefuseLeftOf : Component, IRaycastFilter {
    float x;
    explicit RefuseLeftOf(float edge) : x(edge) {}
    bool IsRaycastLocationValid(const Vec2& p) const override { return p.x >= x; }
};

// Three overlapping panels: "back" (0..300), then "front" (100..400) over it, and "child"
// (inside back, 50..150 in back's space) drawn over back but under front.
class HitTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        back = &Element("back", {0, 0}, {300, 300});
        front = &Element("front", {100, 100}, {300, 300});
        child = &Element("child", {50, 50}, {100, 100}, back);
    }
    SceneObject *back = nullptr, *front = nullptr, *child = nullptr;
};
}  // namespace

TEST_F(HitTest, TopMostIsTheLaterSiblingAndChildrenCoverParents) {
    struct Case {
        Vec2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{20, 20}, "back"},     // back alone
        {{60, 60}, "child"},    // child over its parent
        {{120, 120}, "front"},  // front over child and back: a later sibling of child's parent
        {{350, 350}, "front"},  // front alone
        {{450, 450}, ""},       // nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(TopAt(c.point), c.expected) << c.point.x << "," << c.point.y;

    back->transform().SetAsLastSibling();
    EXPECT_EQ(TopAt({120, 120}), "child");
    EXPECT_EQ(TopAt({250, 250}), "back");
    EXPECT_EQ(TopAt({350, 350}), "front");
}

TEST_F(HitTest, InactiveUntouchableAndDisabledElementsArePassedOver) {
    front->SetActive(false);
    EXPECT_EQ(TopAt({120, 120}), "child");
    child->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(TopAt({120, 120}), "back");
    back->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(TopAt({120, 120}), "");
    child->GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(TopAt({120, 120}), "child");
    EXPECT_EQ(TopAt({20, 20}), "");
    // An inactive parent hides its children too.
    back->SetActive(false);
    EXPECT_EQ(TopAt({60, 60}), "");
}

TEST_F(HitTest, LaterCanvasAndHigherSortingOrderAreOnTop) {
    SceneObject& overlayObject = scene.CreateObject("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    SceneObject& cover = overlayObject.CreateChild("cover");
    cover.AddComponent<Image>().rectTransform().SetAnchors({0, 0}, {1, 1});
    cover.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    EXPECT_EQ(TopAt({20, 20}), "cover");
    overlay.sortingOrder = -1;
    EXPECT_EQ(TopAt({20, 20}), "back");
}

TEST_F(HitTest, RaycastFilterRefusesTheTouchOnItsElementAndEverythingUnderIt) {
    front->AddComponent<RefuseAll>();
    EXPECT_EQ(TopAt({120, 120}), "child");
    EXPECT_EQ(TopAt({350, 350}), "");

    // A filter on a parent refuses its children as well.
    back->AddComponent<RefuseLeftOf>(100.0f);
    EXPECT_EQ(TopAt({60, 60}), "");
    EXPECT_EQ(TopAt({20, 20}), "");
    EXPECT_EQ(TopAt({120, 120}), "child");
    EXPECT_EQ(TopAt({250, 50}), "back");

    // A disabled filter refuses nothing.
    front->GetComponent<RefuseAll>()->SetEnabled(false);
    EXPECT_EQ(TopAt({120, 120}), "front");
}

TEST_F(HitTest, RefusedTouchPressesTheElementBeneath) {
    Record(*back);
    Record(*front);
    front->AddComponent<RefuseAll>();
    PointerQueue::Down(0, {250, 250});
    PointerQueue::Up(0, {250, 250});
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"back.down", "back.up", "back.click"}));
}

TEST_F(HitTest, EventsBubbleToTheNearestParentWithAHandler) {
    Record(*back);
    PointerQueue::Down(0, {60, 60});
    PointerQueue::Up(0, {65, 65});
    Frame();
    ASSERT_EQ(Events(), (std::vector<std::string>{"back.down", "back.up", "back.click"}));
    EXPECT_EQ(journal[0].data.pointerPressRaycast.sceneObject.get(), child);
}
