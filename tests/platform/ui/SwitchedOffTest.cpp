/*
 * Checks what a pressed or dragged element still receives when it, its handler or its parent is
 * switched off while a finger is down. Tests queue touches, step a frame so the event system
 * delivers them to the recorders, switch something off and step again. The journal grows only as
 * frames are stepped, so the order of queueing, switching and stepping is what is being tested.
 */
#include <algorithm>
#include <functional>

#include "UiFixture.h"

namespace {
class SwitchedOff : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        holder = &Element("holder", {0, 0}, {400, 600});
        area = &Element("area", {0, 0}, {300, 300}, holder);
        recorder = &Record(*area);
        // Spans x 500 to 800 and hangs on the canvas, not on `holder`, so switching off `area` or
        // `holder` leaves it active.
        Record(Element("other", {500, 0}, {300, 600}));
    }
    SceneObject* holder = nullptr;
    SceneObject* area = nullptr;
    PointerRecorder* recorder = nullptr;
};

struct Way {
    const char* what;
    // Takes on = false to switch off and on = true to undo it; the undo leaves the elements usable
    // for the next way in the loop.
    std::function<void(SceneObject& holder, SceneObject& area, PointerRecorder& r, bool on)> set;
};

const Way kWays[] = {
    {"handler disabled", [](SceneObject&, SceneObject&, PointerRecorder& r, bool on) { r.SetEnabled(on); }},
    {"element deactivated", [](SceneObject&, SceneObject& a, PointerRecorder&, bool on) { a.SetActive(on); }},
    {"parent deactivated", [](SceneObject& h, SceneObject&, PointerRecorder&, bool on) { h.SetActive(on); }},
};
}  // namespace

TEST_F(SwitchedOff, ADraggedElementSwitchedOffGetsItsReleaseOnceAndIsForgotten) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        // All ways run in one scene, so the journal is emptied to make the counts below start from
        // zero.
        journal.clear();
        PointerQueue::Down(0, {100, 100});
        PointerQueue::Move(0, {150, 100});
        Frame();
        ASSERT_EQ(Events(), (std::vector<std::string>{"area.down", "area.begin", "area.drag"}));

        way.set(*holder, *area, *recorder, false);
        Frame();
        // No Up was queued: both closing events come from switching off alone.
        EXPECT_EQ(Events(), (std::vector<std::string>{"area.down", "area.begin", "area.drag", "area.up", "area.end"}));
        const PointerEventData* finger = events().Pointer(0);
        ASSERT_TRUE(finger) << "the finger is still down";
        EXPECT_FALSE(finger->pointerDrag);
        EXPECT_FALSE(finger->pointerPress);
        EXPECT_FALSE(finger->dragging);

        // Switched on again under the same finger: it moves and lifts without reaching the element.
        way.set(*holder, *area, *recorder, true);
        PointerQueue::Move(0, {200, 120});
        PointerQueue::Up(0, {200, 120});
        Frame();
        EXPECT_EQ(journal.size(), 5u) << "nothing after the release it was owed";
        EXPECT_EQ(events().PressedPointerCount(), 0);
    }
}

TEST_F(SwitchedOff, APressedElementSwitchedOffBeforeAnyDragGetsOnlyItsPointerUp) {
    PointerQueue::Down(0, {100, 100});
    Frame();
    area->SetActive(false);
    Frame();
    // The finger never moved, so no drag began and no "area.end" is owed.
    EXPECT_EQ(Events(), (std::vector<std::string>{"area.down", "area.up"}));
    area->SetActive(true);
    PointerQueue::Move(0, {180, 100});
    PointerQueue::Up(0, {180, 100});
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"area.down", "area.up"})) << "no click, no drag";
}

TEST_F(SwitchedOff, AnotherFingerKeepsItsDragWhenOneElementIsSwitchedOff) {
    PointerQueue::Down(0, {100, 100});
    PointerQueue::Down(1, {600, 100});
    PointerQueue::Move(0, {150, 100});
    PointerQueue::Move(1, {650, 100});
    Frame();
    area->SetActive(false);
    PointerQueue::Move(1, {700, 100});
    Frame();
    const auto ev = Events();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "other.end"), 0);
    // Finger 1 moved in the same frame that closed finger 0's press, and its drag must come after
    // that.
    EXPECT_EQ(ev.back(), "other.drag");
    EXPECT_TRUE(events().Pointer(1)->dragging);
}
