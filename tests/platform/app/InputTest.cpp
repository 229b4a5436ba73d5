/*
 * Feeds hand-built SDL events to Input::HandleSdlEvent and checks what the game side then reads.
 * Touches and the left mouse button turn into entries in PointerQueue, which the tests drain
 * directly, while keys and gamepad state are read after a FrameLoop step has taken them in. The
 * mapping to pixels depends on both the window size given to PointerSource and the rendered size
 * in Screen. All of this state is shared by the whole process, so the fixture sets it before a
 * test and puts the sizes back afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/Input.h"
#include "app/PointerSource.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/PointerEventData.h"
#include "ui/PointerQueue.h"

namespace {
// SDL gives touch positions as fractions of the window, 0 to 1 with y growing downwards, so x and
// y are not pixels here. The id is SDL's own finger number, which the pointer number need not
// match.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The position is in window pixels counted from the top left, and which tells a real mouse from
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Leaves motion.state at zero, so the event itself says no button is held; whether a move belongs
// to a drag has to be known from the button events handled before it.
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A non-zero repeat marks the key-downs the system sends while a key stays held.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// Starts each test with no held input, an empty queue and a window as large as the picture, 800 x
// 600, so window and screen pixels match unless a test resizes the window.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        PointerQueue::Clear();
        Screen::width = 800;
        Screen::height = 600;
        PointerSource::SetWindowSize(800, 600);
    }
    // These sizes outlive the fixture, and one left behind would shift the coordinates seen by
    // later tests in the same process.
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
        PointerSource::SetWindowSize(0, 0);
    }
    void Frame() { loop.Step(scene, 1.0f / 60); }
    Scene scene;
    FrameLoop loop;
};
}  // namespace

// Six events go in and five come out, since the motion of finger 5 yields nothing. Finger 77 gets
// pointer 0 and finger 91 gets pointer 1; lifting 77 frees 0 for finger 12. A touch at (0.25,
// 0.25) lands on x = 0.25 * 800 = 200 and y = (1 - 0.25) * 600 = 450.
TEST_F(InputTest, FingersBecomePointersInBottomLeftPixels) {
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 91, 0.75f, 1.0f));
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 12, 0.0f, 0.0f));   // takes the freed number 0
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f));  // never went down
    const auto events = PointerQueue::Drain();
    ASSERT_EQ(events.size(), 5u);
    using T = PointerEvent::Type;
    const struct {
        T type;
        int id;
        Vec2 p;
    } expected[] = {
        {T::Down, 0, {200, 450}}, {T::Down, 1, {600, 0}}, {T::Move, 0, {400, 300}},
        {T::Up, 0, {400, 300}},   {T::Down, 0, {0, 600}},
    };
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        EXPECT_EQ(events[i].pointerId, expected[i].id) << i;
        EXPECT_EQ(events[i].position, expected[i].p) << i;
    }
}

TEST_F(InputTest, LeftMouseIsThePointerAndScalesToTheRenderedScreen) {
    // A 1600 x 1200 window showing an 800 x 600 picture.
    PointerSource::SetWindowSize(1600, 1200);
    Input::HandleSdlEvent(MouseMotion(10, 10));  // no button: nothing
    // Half scale with the centre offset gives x = (399 + 0.5) / 2 = 199.75 and y = 600 - (599 +
    // 0.5) / 2 = 300.25.
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 399, 599));
    Input::HandleSdlEvent(MouseMotion(799, 1199));
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 799, 1199));
    // Mouse events SDL makes from touches are dropped.
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
    const auto events = PointerQueue::Drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].pointerId, PointerEventData::kMousePointerId);
    // Window pixels are taken at their centres.
    EXPECT_EQ(events[0].position, Vec2(199.75f, 300.25f));
    EXPECT_EQ(events[1].type, PointerEvent::Type::Move);
    EXPECT_EQ(events[2].position, Vec2(399.75f, 0.25f));
}

TEST_F(InputTest, KeyDownAndUpHoldForOneFrameEach) {
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::S));
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // auto-repeat is no new press
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    Frame();
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    // The up edge lasts a single step, so another step with no new event has to clear it.
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::W));

    // A tap inside one frame is still seen as a press.
    Input::InjectKey(Key::Space, true);
    Input::InjectKey(Key::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    struct {
        SDL_Scancode code;
        Key key;
    } const mapped[] = {{SDL_SCANCODE_A, Key::A},
                        {SDL_SCANCODE_0, Key::Num0},
                        {SDL_SCANCODE_9, Key::Num9},
                        {SDL_SCANCODE_F12, Key::F12},
                        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
                        {SDL_SCANCODE_ESCAPE, Key::Escape}};
    for (const auto& m : mapped)
        Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, m.code));
    Frame();
    for (const auto& m : mapped)
        EXPECT_TRUE(Input::GetKey(m.key)) << static_cast<int>(m.key);
}

TEST_F(InputTest, GamepadAxesReadForwardAsPositive) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL reports forward as negative y, so the sign is flipped on the way in. Its range is
    // uneven, -32768 to 32767, and full forward must still read 1, not 32768 / 32767.
    axis.caxis.value = -32768;  // pushed forward
    Input::HandleSdlEvent(axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    axis.caxis.value = 16384;
    Input::HandleSdlEvent(axis);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    Input::HandleSdlEvent(button);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis(GamepadAxis::LeftY), 1.0f);
    // 16384 is 0.5 of 32768 but about 0.500015 of 32767; the tolerance accepts either divisor.
    EXPECT_NEAR(Input::GetAxis(GamepadAxis::RightX), 0.5f, 1e-4f);
    EXPECT_TRUE(Input::GetButtonDown(GamepadButton::Start));
    EXPECT_FALSE(Input::GetButton(GamepadButton::A));
}
