#pragma once

#include <functional>

#include "device/AdPresenter.h"
#include "game/core/SingletonComponent.h"

class Image;
class Text;

// Draws the house advertisements over the game. The interstitial shows an arm or vehicle of the
// shop with its name, and its close control appears only after a few seconds; the rewarded one
// plays with a visible countdown, can be closed at any time, and reports its reward only when it
// has played to the end, then closes by itself. Its clock is the game's frame time.
class HouseAdPresenter : public SingletonComponent<HouseAdPresenter>, public AdPresenter {
public:
    Ref<SceneObject> Panel;
    Ref<Image> Picture;
    Ref<Text> Title;
    Ref<Text> Countdown;
    Ref<SceneObject> CloseButton;
    float CloseAfter = 3.0f;
    float RewardedLength = 5.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Show(AdKind kind, std::function<void(bool watchedToEnd)> onClosed) override;
    // The close control's handler.
    void Close();

    bool IsShowing() const { return static_cast<bool>(closed); }
    AdKind ShownKind() const { return kind; }
    float Elapsed() const { return elapsed; }

private:
    void ShowNextItem();
    void ShowCountdown();

    std::function<void(bool)> closed;
    AdKind kind = AdKind::Interstitial;
    float elapsed = 0.0f;
    int shownItems = 0;
};
