#pragma once

#include <memory>

#include "game/core/SingletonComponent.h"

class Image;
class Text;

// Starting over after a death without reloading the scene: the screen is covered, the world is
// cleared of arms, vehicles, enemies, corpses and shells, Dizor stands again at the origin with
// full health, and the cover fades away. Coins, levels and settings stay.
class Reset : public SingletonComponent<Reset> {
public:
    Ref<Image> Panel;
    Ref<Text> Hint;
    Color HideColor = Color(0, 0, 0, 0);
    Color ShowColor = Color(0, 0, 0, 1);
    RoutineHandle c_ResetRoutine;
    bool Initialized = false;

    void Awake() override { Initialize(); }
    void Initialize();
    // The reset that carries an interstitial advertisement; it also stores the coins first.
    void TapReset();
    void NoAdReset();
    Routine ResetRoutine(bool ads);
    // The cover's linear fade; `ended` turns true when it has run to its end.
    Routine PanelMove(bool show, std::shared_ptr<bool> ended);
    // True while a reset runs (from the tap until the cover has faded away).
    bool Running() const { return running; }

private:
    Routine Fade(bool show);
    void ClearWorld();
    void ReviveDizorAtOrigin();
    bool running = false;
};
