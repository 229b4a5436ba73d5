#pragma once

#include "game/core/SingletonComponent.h"
#include "game/core/UpdateInterval.h"

class RectTransform;
class Text;

// The HUD button that slides in while a rewarded advertisement is ready and offers its coins:
// tapped, it clears the enemies, revives Dizor where he lies and plays the advertisement; the
// coins fly from Dizor to the counter only when the reward is reported.
class RewardedAdButton : public SingletonComponent<RewardedAdButton> {
public:
    UpdateInterval ui{120.0f, 0.0f};
    Ref<SceneObject> ButtonObj;
    Ref<RectTransform> rectT;
    Ref<Text> text;
    Ref<Transform> HideTransform;
    bool ready = false;
    bool showing = false;
    RoutineHandle c_Show;
    Vec3 ShowPos;
    Vec3 HidePos;
    int CoinValue = 1000;
    float showingElapse = 0.0f;

    void Start() override;
    void Update() override;
    Routine Show(bool ready);
    void ShowRewardedAd();
    void RewardedCallBack();

    // A third of the savings, within 1000 and 50000, in whole hundreds.
    static int RewardFor(int coins);

private:
    void Slide(bool show);
};
