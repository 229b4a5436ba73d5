/*
 * Plays an animator ahead within a single update, then freezes it.
 */
#include "content/gallery/GalleryPose.h"

#include "animation/Animator.h"
#include "scene/Engine.h"

void GalleryPose::Update() {
    Animator* animator = GetComponent<Animator>();
    if (done || !animator || !animator->isInitialized()) return;
    if (setUp) setUp(*animator);
    constexpr float kStep = 1.0f / 60.0f;
    // Half a step of slack absorbs rounding: 0.1 seconds gives six steps.
    for (float t = 0.0f; t + 0.5f * kStep < seconds; t += kStep)
        animator->Advance(kStep);
    animator->speed = 0.0f;
    done = true;
}
