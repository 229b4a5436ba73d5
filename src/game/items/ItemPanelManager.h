#pragma once

#include "game/core/SingletonComponent.h"

class Image;

// The shop: slides its panel in and out over the game, holds the three colours of a card's state,
// and puts the stored coins into the counter when the game scene starts.
class ItemPanelManager : public SingletonComponent<ItemPanelManager> {
public:
    Color HaveNotColor = Color::Hex(0x8FA3BF);
    Color HaveColor = Color::white();
    Color MaxColor = Color::Hex(0xFFD23F);
    Ref<Image> Panel;
    Vec3 PanelHidePos;
    RoutineHandle c_PanelMove;
    bool Initialized = false;

    // Its own start replaces the base step: the panel must be hidden before anything shows.
    void Awake() override { Initialize(); }
    void Initialize();
    void Show(bool ShowOrHide);
    Routine PanelMove(bool show);

    // Shown, or sliding in or out.
    bool IsOpen() const { return open; }

private:
    bool open = false;
};
