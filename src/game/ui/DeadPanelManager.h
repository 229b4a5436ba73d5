#pragma once

#include "game/core/SingletonComponent.h"

class Image;

// The death panel: slides in a second after Dizor dies and out again when the world is reset.
class DeadPanelManager : public SingletonComponent<DeadPanelManager> {
public:
    Ref<Image> Panel;
    Vec3 PanelHidePos;
    RoutineHandle c_PanelMove;
    bool Initialized = false;

    void Awake() override { Initialize(); }
    void Initialize();
    void Show(bool ShowOrHide);
    Routine PanelMove(bool show);
};
