/*
 * Builds a notice on a canvas of its own: a rounded box at the top centre, with a line of text
 * stretched inside it. The box is then handed to a SaveNotice component as its label.
 */
#include "content/hud/SaveNoticeLabel.h"

#include "content/Translated.h"
#include "game/save/SaveNotice.h"
#include "scene/Engine.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

void SaveNoticeLabel::Add(Scene& scene) {
    SceneObject& canvasObj = scene.CreateObject("SaveNoticeCanvas");
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    canvas.UseReferenceResolution(Vec2(1280.0f, 720.0f), 0.5f);
    canvas.sortingOrder = 12;

    SceneObject& box = canvasObj.CreateChild("SaveNotice");
    RectTransform& rt = box.AddComponent<RectTransform>();
    rt.SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    rt.SetSizeDelta(Vec2(1000, 110));
    rt.SetAnchoredPosition(Vec2(0, -175));
    Image& back = box.AddComponent<Image>();
    back.SetShape(UiShape::RoundedBox);
    back.color = Color(0.1f, 0.12f, 0.16f, 0.85f);
    back.raycastTarget = false;

    SceneObject& line = box.CreateChild("Text");
    RectTransform& lrt = line.AddComponent<RectTransform>();
    lrt.SetAnchors(Vec2(0, 0), Vec2(1, 1));
    // Stretched anchors make this a margin: 20 at each side and 8 above and below, which leaves
    // 960 by 94 for the text.
    lrt.SetSizeDelta(Vec2(-40, -16));
    Text& text = line.AddComponent<Text>();
    text.text = English;
    text.fontSize = 38;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::Hex(0xFFD23F);
    text.raycastTarget = false;
    Translated(line, English);

    // The reference is to the box, so the background and its text are handled as one.
    canvasObj.AddComponent<SaveNotice>().Label = Ref<SceneObject>(box);
}
