/*
 * Hides the panel at start, keeps its position in the scene as the hidden place, and slides it
 * between there and the origin on Show.
 */
#include "game/ui/DeadPanelManager.h"

#include "audio/AudioSource.h"
#include "game/core/World.h"

#include "game/ui/PanelSlide.h"
#include "ui/Image.h"

void DeadPanelManager::Initialize() {
    // Without a panel the flag stays down, so a later call can still do the setup.
    if (Initialized || !Panel) return;
    Panel->sceneObject().SetActive(false);
    PanelHidePos = Panel->transform().localPosition();
    Initialized = true;
}

void DeadPanelManager::Show(bool ShowOrHide) {
    // Only the way in touches the sound; hiding does not start the music again.
    if (ShowOrHide) {
        World* world = World::Ins(scene());
        if (world && world->Music) world->Music->Stop();
        if (world && world->celebrate) world->celebrate->Play();
    }
    StopRoutine(c_PanelMove);
    c_PanelMove = StartRoutine(PanelMove(ShowOrHide));
}

Routine DeadPanelManager::PanelMove(bool show) {
    Ref<SceneObject> panel(Panel ? &Panel->sceneObject() : nullptr);
    co_await PanelSlide::Move(panel, PanelHidePos, show);
}
