/*
 * Builds an overlay interface from a few helpers: Panel and Label create a child object with its
 * picture or text, and Place positions it. Each Build function adds one group under the same
 * canvas, anchored to a corner of the screen so that it stays there when the window changes shape.
 * After that only the listeners and handlers act: the button rewrites its caption, and the knob
 * follows a drag.
 */
#include "content/DemoUi.h"

#include <string>

#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/PointerEventData.h"
#include "ui/PointerHandlers.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace {
// Follows the finger that drags it.
class DemoDraggable : public Component, public IDragHandler {
public:
    // Adding the movement, instead of jumping to the pointer, keeps the grabbed spot under the
    // finger.
    void OnDrag(PointerEventData& d) override {
        // Positions under an overlay canvas are screen pixels.
        transform().SetPosition(transform().position() + Vec3(d.delta.x, d.delta.y, 0));
    }
};

// The anchor doubles as the pivot, so pos runs from a point of the parent to the same point of the
// element. Anchor {1, 0} with pos {-24, 24} puts the element's bottom right corner 24 in from both
// edges. An existing RectTransform is reused.
RectTransform& Place(SceneObject& o, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = &o.AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return *rt;
}

// Text is placed from the parent's top left, so going down means a negative y. It ignores the
// pointer, so a press on a caption reaches what lies behind it.
Text& Label(SceneObject& parent, const std::string& name, const std::string& text, int size, Vec2 pos,
            Vec2 box) {
    SceneObject& o = parent.CreateChild(name);
    Text& t = o.AddComponent<Text>();
    Place(o, {0, 1}, pos, box);
    t.text = text;
    t.fontSize = size;
    t.raycastTarget = false;
    return t;
}

Image& Panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
    SceneObject& o = parent.CreateChild(name);
    Image& image = o.AddComponent<Image>();
    image.SetShape(UiShape::RoundedBox);
    image.color = color;
    Place(o, anchor, pos, size);
    return image;
}

void BuildGreetings(SceneObject& canvas) {
    Image& panel =
        Panel(canvas, "Greetings", {0, 1}, {24, -24}, {430, 330}, Color(0.08f, 0.1f, 0.16f, 0.72f));
    panel.raycastTarget = false;
    const char* lines[] = {"Dizor — hello, city!", "Привет, город!",    "こんにちは、街！",
                           "你好，城市！",         "안녕하세요, 도시!", "สวัสดี เมือง!"};
    float y = -18;
    for (const char* line : lines) {
        Text& t = Label(panel.sceneObject(), "Line", line, 30, {22, y}, {390, 44});
        t.outlineWidth = 1.5f;
        t.outlineColor = Color(0, 0, 0, 0.8f);
        y -= 50;
    }
}

void BuildButton(SceneObject& canvas) {
    Image& face = Panel(canvas, "Button", {1, 0}, {-24, 24}, {240, 80}, Color::Hex(0xFF8A3D));
    Button& button = face.sceneObject().AddComponent<Button>();
    Text& caption = Label(face.sceneObject(), "Caption", "Press me", 30, {0, 0}, {240, 80});
    // Label anchored the caption to the top left; this moves it to the bottom left. The box is as
    // large as the face, so the centred text sits in the middle of the button.
    Place(caption.sceneObject(), {0, 0}, {0, 0}, {240, 80});
    caption.alignment = TextAnchor::MiddleCenter;
    Ref<Text> ref = &caption;
    // The listener outlives this function, so the count is on the heap. Copies of the listener
    // share it, and a lambda that is not mutable can still raise it through the pointer. The Ref
    // is tested before the text is touched.
    auto count = std::make_shared<int>(0);
    button.onClick.AddListener([ref, count] {
        if (ref) ref->text = "Pressed " + std::to_string(++*count);
    });
}

void BuildToggle(SceneObject& canvas) {
    SceneObject& row = canvas.CreateChild("Toggle");
    Place(row, {1, 0}, {-24, 128}, {240, 56});
    Image& hit = row.AddComponent<Image>();
    // Fully transparent but still open to the pointer, so the whole row, caption included, can be
    // pressed.
    hit.color = Color(1, 1, 1, 0);
    Image& box = Panel(row, "Box", {0, 0.5f}, {0, 0}, {56, 56}, Color::white());
    box.rectTransform().SetPivot({0, 0.5f});
    SceneObject& markObject = box.sceneObject().CreateChild("Check");
    Image& mark = markObject.AddComponent<Image>();
    mark.SetShape(UiShape::Crosshair);
    mark.color = Color::Hex(0x2E7D32);
    mark.raycastTarget = false;
    Place(markObject, {0.5f, 0.5f}, {0, 0}, {40, 40});
    Text& caption = Label(row, "Caption", "Shadows", 28, {68, 0}, {172, 56});
    Place(caption.sceneObject(), {0, 0}, {68, 0}, {172, 56});
    caption.alignment = TextAnchor::MiddleLeft;
    Toggle& toggle = row.AddComponent<Toggle>();
    toggle.graphic = &mark;
}

void BuildKnob(SceneObject& canvas) {
    SceneObject& ring = canvas.CreateChild("KnobRing");
    Image& ringImage = ring.AddComponent<Image>();
    ringImage.SetShape(UiShape::Ring);
    ringImage.color = Color(1, 1, 1, 0.6f);
    ringImage.raycastTarget = false;
    Place(ring, {0, 0}, {60, 60}, {220, 220});
    SceneObject& knob = canvas.CreateChild("Knob");
    Image& knobImage = knob.AddComponent<Image>();
    knobImage.SetShape(UiShape::Circle);
    knobImage.color = Color::Hex(0x4FC3F7, 0.9f);
    // The ring's centre is 60 + 110 = 170 from each edge and the knob's is 115 + 55 = 170, so the
    // knob starts in the middle. Change one size and the offset has to change too.
    Place(knob, {0, 0}, {115, 115}, {110, 110});
    knob.AddComponent<DemoDraggable>();
}

void BuildIcons(SceneObject& canvas) {
    const UiShape icons[] = {UiShape::ArrowUp, UiShape::ArrowDown, UiShape::ArrowLeft, UiShape::ArrowRight,
                             UiShape::Fist,    UiShape::Kick,      UiShape::Crosshair, UiShape::Hand,
                             UiShape::Car,     UiShape::Exit,      UiShape::Rotate,    UiShape::Gear,
                             UiShape::Cart};
    float x = -24;
    // Icons are laid from the right edge leftwards, so the list is walked backwards and reads on
    // screen in its written order. The step of 54 is the 48 wide icon and a gap of 6.
    for (auto it = std::rbegin(icons); it != std::rend(icons); ++it) {
        SceneObject& o = canvas.CreateChild("Icon");
        Image& image = o.AddComponent<Image>();
        image.SetShape(*it);
        image.raycastTarget = false;
        Place(o, {1, 1}, {x, -28}, {48, 48});
        x -= 54;
    }
}
}  // namespace

void BuildDemoUi(Scene& scene) {
    SceneObject& canvasObject = scene.CreateObject("DemoCanvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    // The sizes and offsets in the functions above are in units of this 1280 by 720 layout.
    canvas.UseReferenceResolution({1280, 720}, 0.5f);
    BuildGreetings(canvasObject);
    BuildKnob(canvasObject);
    BuildToggle(canvasObject);
    BuildButton(canvasObject);
    BuildIcons(canvasObject);
}
