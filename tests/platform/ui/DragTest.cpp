/*
 * Feeds queued pointer input into the UI and checks which presses, drags and clicks come out. Two
 * panels, with a strip between them that neither covers, log their events to the fixture's
 * journal. Input is queued first and the result is read after a Frame call. A pointer stays bound
 * to the element it pressed, wherever it moves before the release.
 */
#include "UiFixture.h"
#include "ui/Button.h"

namespace {
class Drag : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        left = &Element("left", {0, 0}, {300, 600});
        right = &Element("right", {500, 0}, {300, 600});
        Record(*left);
        Record(*right);
    }
    // Entries are copied in journal order, so the front and back of the result are the first and
    // last such event.
    std::vector<PointerRecorder::Entry> Of(const std::string& who, const std::string& what) const {
        std::vector<PointerRecorder::Entry> out;
        for (const auto& e : journal)
            if (e.who == who && e.what == what) out.push_back(e);
        return out;
    }
    SceneObject *left = nullptr, *right = nullptr;
};
}  // namespace

TEST_F(Drag, BeginsOnlyOnceThePointerHasMovedPastTheThreshold) {
    PointerQueue::Down(0, {100, 100});
    PointerQueue::Move(0, {105, 103});  // 5.8 px: still a press
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"left.down"}));

    PointerQueue::Move(0, {108, 106});  // 10 px from the press
    PointerQueue::Move(0, {130, 106});
    PointerQueue::Up(0, {130, 110});
    Frame();
    // The move that passes the threshold gives both a begin and a drag. The release at a new point
    // adds a third drag before the up, and the click comes before the end.
    ASSERT_EQ(Events(), (std::vector<std::string>{"left.down", "left.begin", "left.drag", "left.drag",
                                                  "left.drag", "left.up", "left.click", "left.end"}));
    const auto& begin = journal[1].data;
    EXPECT_EQ(begin.position, Vec2(108, 106));
    EXPECT_EQ(begin.pressPosition, Vec2(100, 100));
    // The delta counts from the previous move at (105, 103), not from the press.
    EXPECT_EQ(begin.delta, Vec2(3, 3));
    const auto& second = journal[3].data;
    EXPECT_EQ(second.delta, Vec2(22, 0));
    EXPECT_TRUE(second.dragging);
    const auto& last = journal[4].data;
    EXPECT_EQ(last.position, Vec2(130, 110)) << "the release position reaches the drag first";
    EXPECT_EQ(events().PressedPointerCount(), 0);
}

TEST_F(Drag, ThresholdCanBeChanged) {
    events().dragThreshold = 40.0f;
    PointerQueue::Down(0, {100, 100});
    PointerQueue::Move(0, {130, 100});
    Frame();
    EXPECT_TRUE(Of("left", "begin").empty());
    // The distance is now exactly 40, and reaching the threshold is enough.
    PointerQueue::Move(0, {140, 100});
    Frame();
    EXPECT_EQ(Of("left", "begin").size(), 1u);
}

TEST_F(Drag, ReleaseAwayFromThePressedElementIsNoClick) {
    PointerQueue::Down(0, {100, 100});
    PointerQueue::Move(0, {600, 100});
    PointerQueue::Up(0, {600, 100});
    Frame();
    EXPECT_TRUE(Of("left", "click").empty());
    EXPECT_TRUE(Of("right", "down").empty()) << "a pointer belongs to the element it pressed";
    EXPECT_EQ(Of("left", "end").size(), 1u);
    // The end event goes to the pressed panel but still reports what lies under the pointer.
    EXPECT_EQ(Of("left", "end")[0].data.pointerCurrentRaycast.sceneObject.get(), right);
}

TEST_F(Drag, TwoFingersDragTwoElementsAtOnce) {
    PointerQueue::Down(0, {100, 100});
    PointerQueue::Down(1, {600, 300});
    // Even the smaller step of 15 px passes the threshold, so both drags begin in the first round
    // and the five rounds give five drags each.
    for (int step = 1; step <= 5; ++step) {
        PointerQueue::Move(0, {100.0f + 20 * step, 100});
        PointerQueue::Move(1, {600, 300.0f - 15 * step});
        Frame();
    }
    EXPECT_EQ(events().PressedPointerCount(), 2);
    // Each finger lifts where its last move left it, so the release adds no sixth drag.
    PointerQueue::Up(1, {600, 225});
    Frame();
    PointerQueue::Up(0, {200, 100});
    Frame();

    const auto leftDrags = Of("left", "drag");
    const auto rightDrags = Of("right", "drag");
    ASSERT_EQ(leftDrags.size(), 5u);
    ASSERT_EQ(rightDrags.size(), 5u);
    for (const auto& e : leftDrags) {
        EXPECT_EQ(e.data.pointerId, 0);
        EXPECT_EQ(e.data.pressPosition, Vec2(100, 100));
        EXPECT_EQ(e.data.delta, Vec2(20, 0));
    }
    for (const auto& e : rightDrags) {
        EXPECT_EQ(e.data.pointerId, 1);
        EXPECT_EQ(e.data.pressPosition, Vec2(600, 300));
        EXPECT_EQ(e.data.delta, Vec2(0, -15));
    }
    EXPECT_EQ(leftDrags.back().data.position, Vec2(200, 100));
    EXPECT_EQ(rightDrags.back().data.position, Vec2(600, 225));
    // The right finger lifted first and ended its own drag only.
    const auto ends = Events();
    const auto firstEnd =
        std::find_if(ends.begin(), ends.end(), [](const std::string& s) { return s.ends_with(".end"); });
    ASSERT_NE(firstEnd, ends.end());
    EXPECT_EQ(*firstEnd, "right.end");
    EXPECT_EQ(Of("left", "end").size(), 1u);
}

TEST_F(Drag, DraggingTheParentOfAButtonCancelsTheButtonsClick) {
    SceneObject& b = Element("button", {50, 50}, {100, 100}, left);
    // With the recorder off, the handler added below is the one that takes the panel's drags.
    left->GetComponent<PointerRecorder>()->SetEnabled(false);
    // The parent takes drags only.
    struct DragOnly : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
        int drags = 0;
        void OnBeginDrag(PointerEventData&) override {}
        void OnDrag(PointerEventData&) override { ++drags; }
        void OnEndDrag(PointerEventData&) override {}
    };
    auto& dragger = left->AddComponent<DragOnly>();
    auto& button = b.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    PointerQueue::Down(0, {100, 100});
    PointerQueue::Up(0, {101, 101});
    Frame();
    EXPECT_EQ(clicks, 1) << "a tap is a click";

    PointerQueue::Down(0, {100, 100});
    Frame();
    EXPECT_TRUE(button.pressed());
    PointerQueue::Move(0, {100, 130});
    Frame();
    EXPECT_FALSE(button.pressed()) << "the drag released the button";
    PointerQueue::Up(0, {100, 100});
    Frame();
    EXPECT_EQ(clicks, 1);
    // One drag comes from the move to (100, 130) and one from the release back at (100, 100); the
    // tap gave none. That release is over the button again, yet the cancelled press yields no
    // click.
    EXPECT_EQ(dragger.drags, 2);
}
