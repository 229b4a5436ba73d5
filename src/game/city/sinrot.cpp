/*
 * Swings the rotation along a sine, between minus and plus angle.
 */
#include "game/city/sinrot.h"

#include <cmath>

void sinrot::Update() {
    t += Time::deltaTime * speed;
    transform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, std::sin(t) * angle));
}
