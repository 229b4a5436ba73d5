/*
 * Records where each control stands, then slides controls between that place and a hidden one when
 * the layout changes. DelayInitialize takes the records one frame after waking and must finish
 * before ChangeUIType can slide anything. ChangeUIType stops running slides and starts one Moving
 * routine per recorded control, with Shows choosing the direction. The routines read their target
 * from uiPos each frame, which FollowScreen keeps in step with the screen size.
 */
#include "game/input/InputUIManager.h"

#include <cstring>
#include <initializer_list>

#include "game/input/InputProxy.h"
#include "ui/RectTransform.h"

namespace {
struct Layout {
    UIType type;
    std::initializer_list<const char*> controls;
};

// Controls named in a row slide in for that type and the rest slide out; the names must match
// those in Control.
const Layout kLayouts[] = {
    {UIType::NoArm, {"Turn", "Attack", "Move"}},
    {UIType::ThrowArm, {"Turn", "Throw", "Attack", "Move"}},
    {UIType::AttackArm, {"Turn", "Throw", "Attack", "Move"}},
    {UIType::FireArm, {"Turn", "Aim", "Throw", "Fire", "Move"}},
    {UIType::NoAimFireArm, {"Turn", "Throw", "Attack", "Fire", "Move"}},
    {UIType::Sniper, {"Aim", "Fire"}},
    {UIType::Car, {"GetOff", "Accel", "Back", "Stop", "Left", "Right"}},
    {UIType::Tank, {"GetOff", "Accel", "Back", "Stop", "Left", "Right", "TankFire"}},
    {UIType::AirPlane, {"GetOff", "Accel", "Stop", "Move"}},
};

constexpr const char* kSlideOrder[] = {"Turn", "GetOff", "Aim",  "Throw", "Attack", "Fire",    "Accel",
                                       "Back", "Stop",   "Left", "Right", "Move",   "TankFire"};
constexpr const char* kRecordOrder[] = {"Aim",  "Turn", "GetOff", "Fire",  "Throw", "Attack",  "Accel",
                                        "Back", "Stop", "Move",   "Right", "Left",  "TankFire"};

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
}  // namespace

bool InputUIManager::Shows(UIType t, const char* control) {
    for (const Layout& l : kLayouts) {
        if (l.type != t) continue;
        for (const char* c : l.controls)
            if (Is(c, control)) return true;
    }
    return false;
}

// The two arrays pair by index, so an entry added or moved in one must be added or moved in the
// other. An unknown name gives null, which callers skip.
SceneObject* InputUIManager::Control(const char* name) const {
    const Ref<SceneObject>* fields[] = {&Turn, &GetOff, &Aim,  &Throw, &Attack, &Fire,    &Left,
                                        &Right, &Accel, &Back, &Stop,  &Move,   &TankFire};
    const char* names[] = {"Turn", "GetOff", "Aim",  "Throw", "Attack", "Fire",    "Left",
                           "Right", "Accel", "Back", "Stop",  "Move",   "TankFire"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (Is(names[i], name)) return fields[i]->get();
    return nullptr;
}

const UIPos* InputUIManager::Record(const Transform& control) const {
    for (const UIPos& ui : uiPos)
        if (ui.transform == &control) return &ui;
    return nullptr;
}

void InputUIManager::FollowScreen() {
    for (UIPos& ui : uiPos) {
        const RectTransform* rt = ui.transform ? ui.transform->sceneObject().GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const Vec2 anchor = rt->AnchorReference();
        if (anchor == ui.showAnchor) continue;
        // An anchor going from x 400 to 500 shifts showPos.x by 100; storing the new anchor keeps
        // the shift from being added again next frame.
        ui.showPos.x += anchor.x - ui.showAnchor.x;
        ui.showPos.y += anchor.y - ui.showAnchor.y;
        ui.showAnchor = anchor;
    }
}

void InputUIManager::Update() { FollowScreen(); }

void InputUIManager::SubAwake() { StartRoutine(DelayInitialize(UIType::NoArm)); }

void InputUIManager::Start() {
    if (InputProxy* input = InputProxy::Ins(scene())) input->Clear();
    ChangeUIType(UIType::NoArm);
}

void InputUIManager::ChangeUIType(UIType t) {
    // Without records there is nothing to slide; the routine ends by showing NoArm itself. Of
    // several such routines, the first to run on sets Initialized and the others quit.
    if (!Initialized) {
        StartRoutine(DelayInitialize(UIType::NoArm));
        return;
    }
    StopAllSlides();
    // The int overload can bring a value outside the enum; it ends here, after the running slides
    // were stopped.
    if (static_cast<int>(t) < 0 || static_cast<int>(t) > 8) return;
    FollowScreen();
    for (const char* name : kSlideOrder) {
        SceneObject* control = Control(name);
        if (!control) continue;
        if (const UIPos* ui = Record(control->transform())) StartSlide(*ui, Shows(t, name));
    }
}

void InputUIManager::StopAllSlides() {
    while (!cQ.empty()) {
        RoutineHandle h = cQ.front();
        cQ.pop_front();
        StopRoutine(h);
    }
}

void InputUIManager::StartSlide(const UIPos& ui, bool show) {
    if (!ui.transform) return;
    cQ.push_back(StartRoutine(Moving(ui, show)));
}

Routine InputUIManager::DelayInitialize(UIType t) {
    co_await NextFrame();
    // Records must be taken once and before any slide, because showPos is the place where the
    // control stands now.
    if (Initialized) co_return;
    for (const char* name : kRecordOrder) {
        SceneObject* control = Control(name);
        if (!control) continue;
        // Moving deactivates a control only at LeftHidePos or RightHidePos. Accel's own literal
        // equals the default RightHidePos, so changing that field alone would leave Accel active
        // after it slides out.
        Vec3 hide = Is(name, "Accel") ? Vec3(1160, -740, 0)
                    : (Is(name, "Aim") || Is(name, "Turn") || Is(name, "GetOff") || Is(name, "Right") ||
                       Is(name, "Left"))
                        ? LeftHidePos
                        : RightHidePos;
        Transform& tr = control->transform();
        const RectTransform* rt = control->GetComponent<RectTransform>();
        uiPos.push_back(UIPos{Ref<Transform>(tr), tr.localPosition(), hide, rt ? rt->AnchorReference() : Vec2()});
    }
    Initialized = true;
    ChangeUIType(t);
}

Vec3 InputUIManager::Target(const UIPos& ui, bool show) const {
    // The record as it stands now: a screen resized during the slide moved the shown place.
    const UIPos* now = ui.transform ? Record(*ui.transform) : nullptr;
    const UIPos& r = now ? *now : ui;
    return show ? r.showPos : r.hidePos;
}

Routine InputUIManager::Moving(UIPos ui, bool show) {
    Ref<SceneObject> control(ui.transform ? &ui.transform->sceneObject() : nullptr);
    if (!control) co_return;
    control->SetActive(true);
    float lambda = 0.0f;
    for (;;) {
        lambda += 2.0f * Time::deltaTime;
        if (lambda > 0.98f) lambda = 1.0f;
        float k = lambda > 1.0f ? 1.0f : lambda;
        const Vec3 target = Target(ui, show);
        Transform& t = control->transform();
        Vec3 p = t.localPosition();
        // The step is a growing share of the distance left: at dt 0.02, 100 units to go become 96,
        // then 88.32. Once lambda passes 0.98 it is set to 1, which lands on the target and ends
        // the slide after about half a second.
        t.SetLocalPosition({p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k, p.z});
        co_await NextFrame();
        if (!control) co_return;
        if (lambda == 1.0f) {
            if (target == LeftHidePos || target == RightHidePos) control->SetActive(false);
            co_return;
        }
    }
}
