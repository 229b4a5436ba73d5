#include "scene/FrameLoop.h"

#include <vector>

#include "scene/FramePolls.h"
#include "scene/Installed.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scene/Time.h"

namespace {
std::vector<std::function<void()>>& Services() {
    return Installed<FramePolls>::OrLasting().polls;
}
}  // namespace

void FrameLoop::AddService(std::function<void()> poll) { Services().push_back(std::move(poll)); }

void FrameLoop::ClearServices() { Services().clear(); }

void FrameLoop::Step(Scene& scene, float dt) {
    if (dt > maxDelta) dt = maxDelta;
    if (dt < 0.0f) dt = 0.0f;
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::Advance(dt);

    for (auto& poll : Services()) poll();
    for (SceneSystem* s : scene.Systems()) s->OnInput(scene);

    accumulator += dt;
    const float fixedDt = Time::fixedDeltaTime;
    Time::inFixedStep = true;
    Time::deltaTime = fixedDt;
    while (accumulator >= fixedDt - 1e-6f) {
        accumulator -= fixedDt;
        Time::AdvanceFixed(fixedDt);
        scene.RunFixedUpdate();
        for (SceneSystem* s : scene.Systems()) s->OnFixedStep(scene, fixedDt);
    }
    Time::inFixedStep = false;
    Time::deltaTime = dt;

    scene.RunStart();
    scene.RunUpdate();
    scene.RunRoutines();
    for (SceneSystem* s : scene.Systems()) s->OnAnimationPass(scene, dt);
    scene.RunLateUpdate();
    for (SceneSystem* s : scene.Systems()) s->OnLateFrame(scene);
    scene.FlushDestroyed();
    if (rendering)
        for (SceneSystem* s : scene.Systems()) s->OnRender(scene);
}

bool FrameLoop::StepActive(float dt) {
    Scene* scene = SceneManager::Active();
    if (!scene) return false;
    Step(*scene, dt);
    if (SceneManager::ApplyPendingLoad()) accumulator = 0.0f;
    return SceneManager::Active() != nullptr;
}
