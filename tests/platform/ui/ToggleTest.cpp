/*
 * Tests how toggles in a group keep one of them on, and how taps and direct calls change them. The
 * fixture lines up three toggles with the first one on, and their listeners write each change into
 * one list, "2+" for toggle 2 going on and "0-" for toggle 0 going off. Tests read the states for
 * the outcome and that list for who was told, and in what order.
 */
#include "UiFixture.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

namespace {
class Toggles : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        group = &canvasObject->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& o = Element("t" + std::to_string(i), {i * 100.0f, 0}, {80, 80});
            Toggle& t = o.AddComponent<Toggle>();
            // Set before joining the group, so the first toggle is already on when the group gets
            // it.
            t.SetIsOnWithoutNotify(i == 0);
            t.SetGroup(group);
            // `i` is captured by value, since the listener runs long after the loop variable is
            // gone.
            t.onValueChanged.AddListener(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(&t);
        }
    }
    void Tap(int i) {
        // The middle of an 80 x 80 toggle: toggle 1 starts at x 100, so its tap lands at 140, 40.
        const Vec2 p{i * 100.0f + 40, 40};
        PointerQueue::Down(0, p);
        PointerQueue::Up(0, p);
        Frame();
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (const Toggle* t : toggles)
            s.push_back(t->isOn());
        return s;
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};
}  // namespace

TEST_F(Toggles, TurningOneOnTurnsTheOthersOff) {
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that gives way reports before the one that was chosen.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});

    changes.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    // The group rule still applies without notification, and toggle 2 goes off silently as well.
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(Toggles, TheLastOneOnStaysOnUnlessSwitchingOffIsAllowed) {
    // Refused, because nothing else in the group is on.
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    Tap(0);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));

    group->allowSwitchOff = true;
    Tap(0);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Toggles, SettingEachInTurnEndsWithExactlyTheChosenOne) {
    // As a settings panel restores a stored choice: every toggle set, in order, to whether it is the one.
    for (int chosen = 0; chosen < 3; ++chosen) {
        // With 0 on and 1 chosen, switching 0 off is refused at first; it goes off when 1 comes
        // on.
        for (int i = 0; i < 3; ++i)
            toggles[i]->SetIsOn(i == chosen);
        std::vector<bool> expected(3, false);
        expected[chosen] = true;
        EXPECT_EQ(States(), expected) << chosen;
    }
}

TEST_F(Toggles, TapsSwitchAndShowTheCheckMark) {
    SceneObject& mark = toggles[1]->sceneObject().CreateChild("mark");
    Image& check = mark.AddComponent<Image>();
    // Keeps the mark from catching the tap meant for the toggle beneath it.
    check.raycastTarget = false;
    toggles[1]->graphic = &check;
    Tap(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_TRUE(check.enabled());
    Tap(2);
    EXPECT_FALSE(check.enabled());

    toggles[0]->interactable = false;
    Tap(0);
    // Toggle 2 is still on from the tap before.
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(Toggles, WithoutAGroupAToggleFlips) {
    toggles[1]->SetGroup(nullptr);
    Tap(1);
    Tap(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"1+", "1-"}));
    // Toggle 0 stays on throughout, since toggle 1 no longer takes part in the group.
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}
