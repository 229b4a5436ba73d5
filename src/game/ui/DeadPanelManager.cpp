#include "game/ui/DeadPanelManager.h"

#include "game/ui/PanelSlide.h"
#include "ui/Image.h"

void DeadPanelManager::Initialize() {
    if (Initialized || !Panel) return;
    Panel->sceneObject().SetActive(false);
    PanelHidePos = Panel->transform().localPosition();
    Initialized = true;
}

void DeadPanelManager::Show(bool ShowOrHide) {
    StopRoutine(c_PanelMove);
    c_PanelMove = StartRoutine(PanelMove(ShowOrHide));
}

Routine DeadPanelManager::PanelMove(bool show) {
    Ref<SceneObject> panel(Panel ? &Panel->sceneObject() : nullptr);
    co_await PanelSlide::Move(panel, PanelHidePos, show);
}
