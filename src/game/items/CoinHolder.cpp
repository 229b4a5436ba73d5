/*
 * Keeps the coin counter's two figures. ChangedCoin alters the true count at once and restarts
 * MoveValue, which moves the shown count and its label toward it frame by frame. Update keeps the
 * target point in step with its marker.
 */
#include "game/items/CoinHolder.h"

#include <string>

#include "audio/AudioSource.h"
#include "game/ui/Lang.h"
#include "ui/Text.h"

void CoinHolder::Initialize() {
    if (Initialized) return;
    LateValue = 0;
    Value = 0;
    CoinHolderText = Ref<Text>(GetComponent<Text>());
    if (CoinTarget) TargetPos = CoinTarget->position();
    Initialized = true;
}

void CoinHolder::Update() {
    if (CoinTarget) TargetPos = CoinTarget->position();
}

std::string CoinHolder::Label(int shown, std::optional<DeviceLanguage> language) {
    return (language ? Lang::GetLang("Money", *language) : Lang::GetLang("Money")) + " " +
           std::to_string(shown);
}

void CoinHolder::ChangedCoin(int _value) {
    // Runs before the addition, because a first run sets both counts to zero and would lose the
    // amount.
    Initialize();
    Value += _value;
    StopRoutine(c_MoveValue);
    c_MoveValue = StartRoutine(MoveValue());
}

Routine CoinHolder::MoveValue() {
    if (audioSource) audioSource->Play();
    float fraction = 0.0f;
    const float speed = 1.0f;
    for (;;) {
        if (Value == LateValue) {
            if (audioSource) audioSource->Stop();
            co_return;
        }
        // The growing fraction is applied to the gap still left: from 0 to 100 in quarter-second
        // frames the label shows 25, 62, 90, 100.
        fraction = Mathf::Clamp01(fraction + Time::deltaTime * speed);
        // Past 2^24 a float no longer holds every whole number, and the eased value could stop
        // short of the count for ever: the last step shows the count itself.
        if (fraction >= 1.0f)
            LateValue = Value;
        else
            LateValue =
                static_cast<int>(static_cast<float>(LateValue) +
                                 (static_cast<float>(Value) - static_cast<float>(LateValue)) * fraction);
        if (CoinHolderText) CoinHolderText->text = Label(LateValue);
        co_await NextFrame();
    }
}
