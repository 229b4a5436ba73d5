#include "scene/FrameLoop.h"

#include <vector>

#include "scene/FramePolls.h"
#include "scene/FrameProfile.h"
#include "scene/Installed.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scene/SceneSystem.h"
#include "scene/Time.h"

namespace {
std::vector<std::function<void()>>& Services() {
    return Installed<FramePolls>::OrLasting().polls;
}
}  // namespace

void FrameLoop::AddService(std::function<void()> poll) {
    Services().push_back(std::move(poll));
}

void FrameLoop::ClearServices() {
    Services().clear();
}

namespace {
// Runs one pass, timing it into the profile when there is one.
template <class Pass>
void Timed(FrameProfile* profile, const char* part, Pass&& pass) {
    if (!profile) return pass();
    const auto start = FrameProfile::Clock::now();
    pass();
    profile->Add(part, start);
}

template <class Seam>
void EachSystem(FrameProfile* profile, const char* seam, Scene& scene, Seam&& call) {
    for (SceneSystem* s : scene.Systems()) {
        if (!profile) {
            call(*s);
            continue;
        }
        const auto start = FrameProfile::Clock::now();
        call(*s);
        profile->Add(seam, *s, start);
    }
}
}  // namespace

void FrameLoop::Step(Scene& scene, float dt) {
    if (dt > maxDelta) dt = maxDelta;
    if (dt < 0.0f) dt = 0.0f;
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::Advance(dt);
    if (profile) ++profile->frames;

    Timed(profile, "services", [] {
        for (auto& poll : Services())
            poll();
    });
    EachSystem(profile, "input", scene, [&](SceneSystem& s) { s.OnInput(scene); });

    accumulator += dt;
    const float fixedDt = Time::fixedDeltaTime;
    Time::inFixedStep = true;
    Time::deltaTime = fixedDt;
    while (accumulator >= fixedDt - 1e-6f) {
        accumulator -= fixedDt;
        Time::AdvanceFixed(fixedDt);
        Timed(profile, "fixed update", [&] { scene.RunFixedUpdate(); });
        EachSystem(profile, "fixed step", scene, [&](SceneSystem& s) { s.OnFixedStep(scene, fixedDt); });
    }
    Time::inFixedStep = false;
    Time::deltaTime = dt;

    Timed(profile, "start", [&] { scene.RunStart(); });
    Timed(profile, "update", [&] { scene.RunUpdate(); });
    Timed(profile, "routines", [&] { scene.RunRoutines(); });
    EachSystem(profile, "animation pass", scene, [&](SceneSystem& s) { s.OnAnimationPass(scene, dt); });
    Timed(profile, "late update", [&] { scene.RunLateUpdate(); });
    EachSystem(profile, "late frame", scene, [&](SceneSystem& s) { s.OnLateFrame(scene); });
    Timed(profile, "destruction", [&] { scene.FlushDestroyed(); });
    if (rendering) EachSystem(profile, "render", scene, [&](SceneSystem& s) { s.OnRender(scene); });
}

bool FrameLoop::StepActive(float dt) {
    Scene* scene = SceneManager::Active();
    if (!scene) return false;
    Step(*scene, dt);
    if (SceneManager::ApplyPendingLoad()) accumulator = 0.0f;
    return SceneManager::Active() != nullptr;
}
