#pragma once

class Scene;
class SceneObject;

// The shop as the player sees it: a wide rounded panel over the dimmed game with a page of item
// cards (icon on a soft disc, name, level, statistics, the price with a coin, one big button),
// a close button at the top right and the page turner at the bottom. It waits below the screen
// until the HUD's shop button slides it in.
namespace ShopPanel {
void Build(Scene& scene);
// The panel alone, shown, filling `parent` but for `margin` all round; its cards read the scene's
// catalogue, counter and shop manager.
SceneObject& BuildPanel(SceneObject& parent, float margin);
// The HUD's round shop button, a small one beside the coin counter.
void AddOpenButton(SceneObject& hudCanvas);
// Opens or closes the shop over the dimmed game, as its buttons do.
void Show(Scene& scene, bool show);
}  // namespace ShopPanel
