#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/SingletonComponent.h"
#include "game/ui/DeviceLanguage.h"

class AudioSource;
class Text;

// The coin counter at the top of the HUD: the true count, and the shown count that runs after it
// with a ticking sound.
class CoinHolder : public SingletonComponent<CoinHolder> {
public:
    Ref<AudioSource> audioSource;
    int LateValue = 0;
    int Value = 0;
    Ref<Text> CoinHolderText;
    RoutineHandle c_MoveValue;
    Vec3 TargetPos;
    Ref<Transform> CoinTarget;
    bool Initialized = false;

    void SubAwake() override { Initialize(); }
    // The HUD lays itself out after the scene is created and again when the window changes size:
    // the target follows its marker, so coins always fly to where the counter is shown.
    void Update() override;
    void Initialize();
    void ChangedCoin(int _value);
    // The counter's text for a shown value, in the device's language unless told another.
    static std::string Label(int shown, std::optional<DeviceLanguage> language = {});

private:
    Routine MoveValue();
};
