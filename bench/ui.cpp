/*
 * Measures building the draw list of a game-sized interface and finding what lies under a screen
 * point. Each benchmark constructs its own Hud, which owns the scene, then calls the UI system or
 * the event system directly, with no frame loop, so other per-frame work stays out of the times.
 * The steady and changing draws use the same layout, so the gap between them is what new text
 * costs, including making the strings.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "render/UiDrawList.h"
#include "scene/Engine.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"

namespace {
// A HUD-sized interface: thirteen rounded buttons with icons and labels, twenty counters.
struct Hud {
    Scene scene;
    // Points at components living in the scene above, so these are usable only as long as this Hud
    // exists.
    std::vector<Text*> counters;

    Hud() {
        Log::SetQuiet(true);
        // The same size as the canvas's reference resolution below, so width and height both have
        // a ratio of 1 to it.
        Screen::width = 1280;
        Screen::height = 720;
        SceneObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>().UseReferenceResolution({1280, 720}, 0.5f);
        for (int i = 0; i < 13; ++i) {
            SceneObject& b = canvasObject.CreateChild("Button");
            Image& face = b.AddComponent<Image>();
            face.SetShape(UiShape::RoundedBox);
            // The thirteen buttons form one row, 80 units apart, from x = -500 to x = 460.
            face.rectTransform().SetAnchoredPosition({-500.0f + 80 * i, -300});
            SceneObject& icon = b.CreateChild("Icon");
            icon.AddComponent<Image>().SetShape(UiShape::Gear);
            Text& label = b.CreateChild("Label").AddComponent<Text>();
            label.text = "Fire";
            label.fontSize = 18;
        }
        for (int i = 0; i < 20; ++i) {
            Text& t = canvasObject.CreateChild("Counter").AddComponent<Text>();
            t.rectTransform().SetSizeDelta({300, 40});
            t.rectTransform().SetAnchoredPosition({-400, 300.0f - 30 * i});
            // Latin, Japanese and Thai in one string, so the text work covers several scripts.
            t.text = "Money 12345 Lv3 日本語 สวัสดี";
            t.fontSize = 20;
            t.outlineWidth = 1;
            counters.push_back(&t);
        }
    }
};

void BM_DrawHudSteady(benchmark::State& state) {
    Hud hud;
    auto& ui = hud.scene.GetSystem<UiSystem>();
    for (auto _ : state) {
        ui.Draw(hud.scene);
        benchmark::DoNotOptimize(ui.DrawList().Quads().size());
    }
    state.counters["quads"] = static_cast<double>(ui.DrawList().Quads().size());
}
BENCHMARK(BM_DrawHudSteady);

// Every counter changes every frame, as a coin count rolling up does.
void BM_DrawHudCountersChanging(benchmark::State& state) {
    Hud hud;
    auto& ui = hud.scene.GetSystem<UiSystem>();
    int n = 0;
    for (auto _ : state) {
        // Advanced before use, so no iteration repeats the last one's text; within one draw all
        // the counters share the same number.
        ++n;
        for (Text* t : hud.counters)
            t->text = "Money " + std::to_string(n) + " Lv3 日本語 สวัสดี";
        ui.Draw(hud.scene);
        benchmark::DoNotOptimize(ui.DrawList().Quads().size());
    }
}
BENCHMARK(BM_DrawHudCountersChanging);

void BM_RaycastHud(benchmark::State& state) {
    Hud hud;
    EventSystem& events = EventSystem::Of(hud.scene);
    float x = 0;
    for (auto _ : state) {
        // The point moves 7 pixels per iteration along the row y = 60, reaching 1281 after 183
        // steps and then returning to 0, so the time averages over the screen's width instead of
        // one spot.
        x = x > 1280 ? 0 : x + 7;
        benchmark::DoNotOptimize(events.RaycastTop({x, 60}));
    }
}
BENCHMARK(BM_RaycastHud);
}  // namespace

BENCHMARK_MAIN();
