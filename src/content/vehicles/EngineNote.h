#pragma once

#include "scene/Component.h"
#include "scene/Ref.h"

class AudioSource;
class Transform;
class Vehicle;

// The running engine of a vehicle: its hum rises in pitch with the speed and is loud while Dizor
// drives, fades out once the vehicle is left standing; a propeller, if any, spins with it.
class EngineNote : public Component {
public:
    Ref<AudioSource> hum;
    Ref<Transform> propeller;
    // The pitch at a standstill, and the speed at which it has risen by one (an octave up).
    float idlePitch = 0.8f;
    float speedPerOctave = 20.0f;
    float drivenVolume = 0.55f;

    void Update() override;

    // The pitch the hum has at `speed`, capped two octaves up.
    float PitchAt(float speed) const;

private:
    float level = 0.0f;  // 0 silent, 1 as loud as while driven
    float propellerTurn = 0.0f;
};
