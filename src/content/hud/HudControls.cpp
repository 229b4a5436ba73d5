#include "content/hud/HudControls.h"

#include <functional>
#include <variant>

#include "content/hud/CircleHitArea.h"
#include "content/hud/HoldButton.h"
#include "content/hud/HudIcons.h"
#include "content/hud/HudStyle.h"
#include "content/hud/UiPlace.h"
#include "game/input/InputProxy.h"
#include "game/input/InputUIManager.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {
using Press = void (InputProxy::*)(bool);
using Tap = void (InputProxy::*)();

constexpr Vec2 kLeftCorner{0.0f, 0.0f};
constexpr Vec2 kRightCorner{1.0f, 0.0f};

struct ControlSpec {
    const char* name;
    Vec2 corner;
    // The button's centre, measured from its corner of the screen.
    Vec2 at;
    float size;
    std::variant<UiShape, const Sprite* (*)()> icon;
    std::variant<Press, Tap> action;
};

const Sprite* FireIcon() {
    return &HudIcons::Fire();
}
const Sprite* ThrowIcon() {
    return &HudIcons::Throw();
}
const Sprite* StopIcon() {
    return &HudIcons::Stop();
}
const Sprite* TankFireIcon() {
    return &HudIcons::TankFire();
}

// The move area takes the lower left; the action buttons stand in an arc around the lower-right
// corner where the right thumb rests. Controls that never share a layout share a place: the
// vehicle controls take the places of the arm controls.
const ControlSpec kButtons[] = {
    {"Turn", kLeftCorner, {150, 720}, HudStyle::kSmallButton, UiShape::Rotate, &InputProxy::Turn},
    {"GetOff", kLeftCorner, {150, 720}, HudStyle::kSmallButton, UiShape::Exit, &InputProxy::GetOff},
    // Above the walking area, for the left thumb while the right one fires; clear of Dizor, who
    // stands a little left of the middle of the screen.
    {"Aim", kLeftCorner, {430, 760}, HudStyle::kLargeButton, UiShape::Crosshair, &InputProxy::InputAim},
    {"Left",
     kLeftCorner,
     {190, 210},
     HudStyle::kLargeButton,
     UiShape::ArrowLeft,
     &InputProxy::InputHandlingLeft},
    {"Right",
     kLeftCorner,
     {420, 210},
     HudStyle::kLargeButton,
     UiShape::ArrowRight,
     &InputProxy::InputHandlingRight},
    {"Attack", kRightCorner, {-210, 220}, HudStyle::kLargeButton, UiShape::Fist, &InputProxy::InputAttack},
    {"Fire", kRightCorner, {-430, 150}, HudStyle::kLargeButton, FireIcon, &InputProxy::InputFire},
    {"Throw", kRightCorner, {-400, 390}, HudStyle::kButton, ThrowIcon, &InputProxy::InputThrow},
    {"Accel", kRightCorner, {-210, 220}, HudStyle::kLargeButton, UiShape::ArrowUp, &InputProxy::InputAccel},
    {"Back", kRightCorner, {-430, 150}, HudStyle::kButton, UiShape::ArrowDown, &InputProxy::InputBrake},
    {"Stop", kRightCorner, {-400, 390}, HudStyle::kButton, StopIcon, &InputProxy::InputStop},
    {"TankFire", kRightCorner, {-190, 470}, HudStyle::kButton, TankFireIcon, &InputProxy::InputFire},
};

Image& Picture(SceneObject& parent, const char* name, float size, Color color) {
    SceneObject& obj = parent.CreateChild(name);
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetSizeDelta(Vec2(size, size));
    Image& image = obj.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

struct RoundControl {
    SceneObject* object;
    Image* face;
    Image* ring;
    Image* icon;
};

// A translucent dark disc with a white rim and a white icon; only the disc takes touches.
RoundControl MakeRound(SceneObject& canvasObject, const ControlSpec& spec) {
    SceneObject& obj = canvasObject.CreateChild(spec.name);
    UiPlace::At(obj, spec.corner, spec.at, Vec2(spec.size, spec.size));
    Image& face = obj.AddComponent<Image>();
    face.SetShape(UiShape::Circle);
    face.color = HudStyle::kButtonFace;
    obj.AddComponent<CircleHitArea>();
    Image& ring = Picture(obj, "Rim", spec.size, HudStyle::kIcon);
    ring.SetShape(UiShape::Ring);
    Image& icon = Picture(obj, "Icon", spec.size * HudStyle::kIconFraction, HudStyle::kIcon);
    if (auto* shape = std::get_if<UiShape>(&spec.icon))
        icon.SetShape(*shape);
    else
        icon.sprite = *std::get<const Sprite* (*)()>(spec.icon)();
    return {&obj, &face, &ring, &icon};
}

void WirePress(const RoundControl& c, Press press) {
    HoldButton& hold = c.object->AddComponent<HoldButton>();
    hold.accents = {Ref<Graphic>(*c.ring), Ref<Graphic>(*c.icon)};
    hold.onHold = [press, &scene = hold.scene()](bool down) {
        if (InputProxy* input = InputProxy::Ins(scene)) (input->*press)(down);
    };
}

void WireTap(const RoundControl& c, Tap tap) {
    Button& button = c.object->AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(*c.icon);
    button.onClick.AddListener([tap, &scene = button.scene()] {
        if (InputProxy* input = InputProxy::Ins(scene)) (input->*tap)();
    });
}

template <class Drag>
Drag& AddDrag(SceneObject& obj, Canvas& canvas) {
    Drag& drag = obj.AddComponent<Drag>();
    drag.InputCanvas = Ref<Canvas>(canvas);
    return drag;
}

// The walking stick: a wide invisible area in the lower left, with a faint ring that shows where
// to put the thumb. It ends short of Dizor, who stands left of the middle of the screen, on a 4:3
// screen too.
SceneObject& MoveArea(SceneObject& canvasObject, Canvas& canvas, InputProxy& input) {
    SceneObject& obj = canvasObject.CreateChild("Move");
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(kLeftCorner, kLeftCorner);
    rt.SetPivot(Vec2(0, 0));
    rt.SetSizeDelta(Vec2(460, 620));
    rt.SetAnchoredPosition(Vec2(0, 0));
    obj.AddComponent<Image>().color = Color::clear();
    Image& hint = Picture(obj, "Hint", HudStyle::kRingSize * 0.9f, Color(1, 1, 1, 0.22f));
    hint.SetShape(UiShape::Ring);
    hint.rectTransform().SetAnchors(Vec2(0, 0), Vec2(0, 0));
    hint.rectTransform().SetAnchoredPosition(Vec2(300, 280));
    Image& dot = Picture(obj, "HintKnob", HudStyle::kKnobSize * 0.8f, Color(1, 1, 1, 0.16f));
    dot.SetShape(UiShape::Circle);
    dot.rectTransform().SetAnchors(Vec2(0, 0), Vec2(0, 0));
    dot.rectTransform().SetAnchoredPosition(Vec2(300, 280));
    input.moveInput = Ref<MoveInput>(AddDrag<MoveInput>(obj, canvas));
    return obj;
}

// The right half of the screen turns the camera; the buttons over it take their touches first.
void CameraArea(SceneObject& canvasObject, Canvas& canvas, InputProxy& input) {
    SceneObject& obj = canvasObject.CreateChild("CameraArea");
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0.5f, 0.0f), Vec2(1.0f, 1.0f));
    rt.SetSizeDelta(Vec2(0, 0));
    rt.SetAnchoredPosition(Vec2(0, 0));
    obj.AddComponent<Image>().color = Color::clear();
    input.rotateInput = Ref<RotateInput>(AddDrag<RotateInput>(obj, canvas));
}

Ref<SceneObject>& LayoutField(InputUIManager& layouts, const std::string& name) {
    Ref<SceneObject>* fields[] = {&layouts.Turn,    &layouts.GetOff, &layouts.Aim,  &layouts.Throw,
                                  &layouts.Attack,  &layouts.Fire,   &layouts.Left, &layouts.Right,
                                  &layouts.Accel,   &layouts.Back,   &layouts.Stop, &layouts.Move,
                                  &layouts.TankFire};
    const char* names[] = {"Turn",  "GetOff", "Aim",  "Throw", "Attack", "Fire",    "Left",
                           "Right", "Accel",  "Back", "Stop",  "Move",   "TankFire"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (name == names[i]) return *fields[i];
    return layouts.Move;
}
}  // namespace

void HudControls::Build(SceneObject& canvasObject, Canvas& canvas, InputProxy& input,
                        InputUIManager& layouts) {
    CameraArea(canvasObject, canvas, input);
    layouts.Move = Ref<SceneObject>(MoveArea(canvasObject, canvas, input));
    for (const ControlSpec& spec : kButtons) {
        RoundControl c = MakeRound(canvasObject, spec);
        if (auto* press = std::get_if<Press>(&spec.action))
            WirePress(c, *press);
        else
            WireTap(c, std::get<Tap>(spec.action));
        LayoutField(layouts, spec.name) = Ref<SceneObject>(*c.object);
    }
    if (SceneObject* aim = layouts.Aim.get()) input.aimInput = Ref<UseInput>(AddDrag<UseInput>(*aim, canvas));
    if (SceneObject* thr = layouts.Throw.get())
        input.throwInput = Ref<UseInput>(AddDrag<UseInput>(*thr, canvas));
}
