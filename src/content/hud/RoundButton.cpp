/*
 * Builds a round HUD control out of UI parts. The face object carries the disc, the circular hit
 * area and the button, while the rim and icon are child images that are only drawn. AtTop goes
 * through Build and then moves the finished object to the screen's top right corner.
 */
#include "content/hud/RoundButton.h"

#include <tuple>

#include "content/hud/CircleHitArea.h"
#include "content/hud/HudStyle.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

SceneObject& RoundButton::Build(SceneObject& parent, const char* name, float size, UiShape icon,
                                std::function<void()> onClick) {
    SceneObject& obj = parent.CreateChild(name);
    obj.AddComponent<RectTransform>().SetSizeDelta(Vec2(size, size));
    Image& face = obj.AddComponent<Image>();
    face.SetShape(UiShape::Circle);
    face.color = HudStyle::kButtonFace;
    obj.AddComponent<CircleHitArea>();
    for (auto [part, shape, fraction] :
         {std::tuple{"Rim", UiShape::Ring, 1.0f}, std::tuple{"Icon", icon, HudStyle::kIconFraction}}) {
        SceneObject& child = obj.CreateChild(part);
        child.AddComponent<RectTransform>().SetSizeDelta(Vec2(size * fraction, size * fraction));
        Image& image = child.AddComponent<Image>();
        image.SetShape(shape);
        image.color = HudStyle::kIcon;
        // The rim and icon lie over the face, so they must let touches through to it.
        image.raycastTarget = false;
    }
    Button& button = obj.AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(face);
    button.onClick.AddListener(std::move(onClick));
    return obj;
}

SceneObject& RoundButton::AtTop(SceneObject& hudCanvas, const char* name, float fromRight, UiShape icon,
                                std::function<void()> onClick) {
    constexpr float kSize = 96.0f;
    SceneObject& obj = Build(hudCanvas, name, kSize, icon, std::move(onClick));
    RectTransform& rt = *obj.GetComponent<RectTransform>();
    rt.SetAnchors(Vec2(1, 1), Vec2(1, 1));
    // Measured from the corner to the centre: 68 down with a size of 96 leaves a gap of 20 above
    // the button.
    rt.SetAnchoredPosition(Vec2(-fromRight, -68));
    return obj;
}
