/*
 * Eases one loudness level toward a target set by driving and speed, and lets it govern both the
 * hum and the propeller.
 */
#include "content/vehicles/EngineNote.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioSource.h"
#include "game/vehicles/Vehicle.h"
#include "scene/Engine.h"

float EngineNote::PitchAt(float speed) const {
    // With the defaults, speed 20 gives 0.8 * 2 = 1.6, and from 60 up the pitch stays at 3.2.
    return idlePitch * (1.0f + std::clamp(speed / speedPerOctave, 0.0f, 3.0f));
}

void EngineNote::Update() {
    const Vehicle* vehicle = GetComponent<Vehicle>();
    AudioSource* source = hum.get();
    if (!vehicle) return;
    const float speed = vehicle->Speed();
    const bool driven = vehicle->Driven();
    // Eases up in a fifth of a second and down in about a second, never clicking on or off.
    const float target = driven ? 1.0f : (speed > 1.0f ? 0.5f : 0.0f);
    const float rate = target > level ? 5.0f : 1.0f;
    // The step is clamped on both sides, so level lands on the target without overshooting.
    level += std::clamp(target - level, -rate * Time::deltaTime, rate * Time::deltaTime);
    if (source) {
        source->pitch = PitchAt(speed);
        source->volume = drivenVolume * level;
        if (level > 0.01f && !source->isPlaying()) source->Play();
        if (level <= 0.01f && source->isPlaying()) source->Stop();
    }
    if (Transform* blades = propeller.get()) {
        // Scaled by level, so the blades slow as the hum fades.
        propellerTurn =
            std::fmod(propellerTurn + Time::deltaTime * (120.0f + 60.0f * speed) * level * 6.0f, 360.0f);
        blades->SetLocalRotation(Quat::AngleAxis(propellerTurn, Vec3::forward()));
    }
}
