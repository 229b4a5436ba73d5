/*
 * Counts taps toward switching the linked object; a tap restarts the pause clock, and the frame
 * update drops the count once that clock passes kPause.
 */
#include "game/dev/OnCheat.h"

#include "game/dev/Cheat.h"

void OnCheat::Tap() {
    Elaplsed = 0.0f;
    if (++Tapped < kTaps) return;
    if (c) c->sceneObject().SetActive(!c->sceneObject().activeSelf());
    Tapped = 0;
}

void OnCheat::Update() {
    Elaplsed += Time::deltaTime;
    if (Elaplsed > kPause) Tapped = 0;
}
