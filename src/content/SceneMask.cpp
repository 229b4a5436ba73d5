/*
 * Nests a label in a mask image on a canvas, then hands the image and the label to a new
 * SceneMove, which the caller gets back.
 */
#include "content/SceneMask.h"

#include "content/Translated.h"
#include "scene/Engine.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

void SceneMask::Stretch(SceneObject& element) {
    RectTransform* rt = element.GetComponent<RectTransform>();
    if (!rt) rt = &element.AddComponent<RectTransform>();
    rt->SetAnchors(Vec2(0, 0), Vec2(1, 1));
    // The anchors already span the parent, so a zero size delta means exactly the parent's size.
    rt->SetSizeDelta(Vec2(0, 0));
    rt->SetAnchoredPosition(Vec2(0, 0));
}

SceneMove& SceneMask::Add(Scene& scene, Scenes which) {
    SceneObject& canvasObj = scene.CreateObject("MaskCanvas");
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    canvas.UseReferenceResolution(Vec2(1280, 720), 0.5f);
    // Above the advertisement canvas, which sorts at 50.
    canvas.sortingOrder = 100;
    SceneObject& maskObj = canvasObj.CreateChild("Mask");
    Stretch(maskObj);
    Image& mask = maskObj.AddComponent<Image>();
    mask.color = Color::Hex(0x101820);
    SceneObject& labelObj = maskObj.CreateChild("LoadText");
    RectTransform& rt = labelObj.AddComponent<RectTransform>();
    // Anchor and pivot share the lower right corner, so the offset below sets the gap between the
    // two corners: 40 units in from the right and 30 up.
    rt.SetAnchors(Vec2(1, 0), Vec2(1, 0));
    rt.SetPivot(Vec2(1, 0));
    rt.SetSizeDelta(Vec2(360, 60));
    rt.SetAnchoredPosition(Vec2(-40, 30));
    Text& label = labelObj.AddComponent<Text>();
    label.text = "Loading...";
    Translated(labelObj, "Loading...");
    label.fontSize = 30;
    label.alignment = TextAnchor::LowerRight;
    label.color = Color::white();
    // The mask alone decides whether touches get through, and lets them through while it fades in.
    label.raycastTarget = false;
    SceneMove& move = scene.CreateObject("SceneMove").AddComponent<SceneMove>();
    move.currentScene = which;
    move.Mask = Ref<Image>(mask);
    move.LoadText = Ref<Text>(label);
    return move;
}
