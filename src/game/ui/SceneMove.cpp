/*
 * Sets the fog for the current scene and runs the full-screen fade. Awake opens the scene by
 * fading the mask from opaque to clear; ToScene fades it to opaque and then loads the next scene.
 * MaskChange does both, told apart by its first argument.
 */
#include "game/ui/SceneMove.h"

#include "render/RenderSettings.h"
#include "ui/Image.h"
#include "ui/Text.h"

void SceneMove::Awake() {
    SingletonComponent<SceneMove>::Awake();
    OpenScene();
}

void SceneMove::OpenScene() {
    switch (currentScene) {
        case Scenes::Main:
            RenderSettings::fog = true;
            RenderSettings::fogStartDistance = 2.0f;
            RenderSettings::fogEndDistance = 200.0f;
            break;
        case Scenes::Title:
            RenderSettings::fog = true;
            RenderSettings::fogStartDistance = 0.0f;
            RenderSettings::fogEndDistance = 7.0f;
            break;
    }
    StartRoutine(MaskChange(false, ""));
}

void SceneMove::ToScene(const std::string& nextSceneName) {
    StartRoutine(MaskChange(true, nextSceneName));
}

// The name is taken by value because the routine outlives the caller's reference and needs it only
// after the fade.
Routine SceneMove::MaskChange(bool show, std::string nextSceneName) {
    Image* mask = Mask.get();
    if (!mask) co_return;
    // While leaving, the mask catches the pointer before what lies under it; while opening, it
    // lets input through from the start.
    mask->raycastTarget = show;
    float a0 = show ? 0.0f : 1.0f, a1 = show ? 1.0f : 0.0f;
    mask->sceneObject().SetActive(true);
    mask->SetEnabled(true);
    mask->color = mask->color.WithAlpha(a0);
    if (LoadText) LoadText->color = LoadText->color.WithAlpha(a0);
    float fraction = 0.0f;
    do {
        // A full fade takes two thirds of a second. Alpha follows the fraction in a straight line:
        // when opening, 0.25 gives an alpha of 0.75.
        fraction = std::min(fraction + 1.5f * Time::deltaTime, 1.0f);
        float alpha = a0 + (a1 - a0) * fraction;
        if (Mask) Mask->color = Mask->color.WithAlpha(alpha);
        if (LoadText) LoadText->color = LoadText->color.WithAlpha(alpha);
        co_await NextFrame();
    } while (fraction < 1.0f);
    if (show) {
        SceneManager::LoadScene(nextSceneName);
        co_return;
    }
    if (Mask) Mask->sceneObject().SetActive(false);
}
