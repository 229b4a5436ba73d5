/*
 * Builds the panels' common button: a rounded image with a stretched caption child. Add runs Face
 * and then puts a Button on the same object, so headings and toggles built from Face alone look
 * the same.
 */
#include "content/panels/PanelButton.h"

#include "content/Translated.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

Button& PanelButton::Add(SceneObject& parent, const std::string& name, const std::string& english,
                         Vec2 anchor, Vec2 position, Vec2 size, Color face, Color ink, int fontSize) {
    SceneObject& obj = Face(parent, name, english, anchor, position, size, face, ink, fontSize);
    Button& button = obj.AddComponent<Button>();
    // Relies on Face having added the Image, which is dereferenced unchecked.
    button.targetGraphic = Ref<Graphic>(*obj.GetComponent<Image>());
    return button;
}

SceneObject& PanelButton::Face(SceneObject& parent, const std::string& name, const std::string& english,
                               Vec2 anchor, Vec2 position, Vec2 size, Color face, Color ink, int fontSize) {
    SceneObject& obj = parent.CreateChild(name);
    RectTransform& rt = obj.AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    Image& image = obj.AddComponent<Image>();
    image.SetShape(UiShape::RoundedBox);
    image.color = face;

    SceneObject& caption = obj.CreateChild("Caption");
    RectTransform& crt = caption.AddComponent<RectTransform>();
    crt.SetAnchors(Vec2(0, 0), Vec2(1, 1));
    // With stretched anchors this is relative to the face: a 420-unit face leaves 404 for the
    // text.
    crt.SetSizeDelta(Vec2(-16, 0));
    Text& text = caption.AddComponent<Text>();
    text.text = english;
    text.fontSize = fontSize;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = ink;
    text.raycastTarget = false;
    // An empty caption has nothing to translate, so it is not registered.
    if (!english.empty()) Translated(caption, english);
    return obj;
}
