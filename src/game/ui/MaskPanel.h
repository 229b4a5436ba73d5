#pragma once

#include "game/core/SingletonComponent.h"

class Image;

// A general-purpose dimming panel that fades between two colours on request.
class MaskPanel : public SingletonComponent<MaskPanel> {
public:
    Ref<Image> Panel;
    Vec3 PanelHidePos;
    Color HideColor = Color(0, 0, 0, 0);
    Color ShowColor = Color(0, 0, 0, 0.6f);
    RoutineHandle c_PanelMove;
    bool Initialized = false;

    void Awake() override { Initialize(); }
    void Initialize();
    void Show(bool ShowOrHide);
    Routine PanelMove(bool show);
};
