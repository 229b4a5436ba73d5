/*
 * Advances a scene by one frame, calling the scene's own passes and its systems' hooks in a fixed
 * order. Time is shared state that those calls read, so it is updated before any of them and
 * switched to the fixed step's values while the fixed steps run. Frame time that does not fill a
 * whole fixed step waits in the accumulator for the next frame. StepActive wraps this for the
 * playing scene and applies a requested scene change once Step has returned.
 */
#include "scene/FrameLoop.h"

#include <typeinfo>
#include <vector>

#include "scene/FramePolls.h"
#include "scene/FrameProfile.h"
#include "scene/Installed.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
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

void FrameLoop::Step(Scene& scene, float dt) {
    // With a step of 0.02 s, the default limit of 1/3 s allows about 16 fixed steps in a frame,
    // however long the stall.
    if (dt > maxDelta) dt = maxDelta;
    if (dt < 0.0f) dt = 0.0f;
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::Advance(dt);
    if (profile) profile->BeginFrame();
    // Each system is timed under its type's name, each seam of the scene under the seam's.
    const auto eachSystem = [&](auto&& call) {
        for (SceneSystem* s : scene.Systems()) {
            ProfileScope timed(profile, profile ? typeid(*s).name() : nullptr);
            call(*s);
        }
    };

    {
        ProfileScope timed(profile, "services");
        for (auto& poll : Services())
            poll();
    }
    eachSystem([&](SceneSystem& s) { s.OnInput(scene); });

    accumulator += dt;
    const float fixedDt = Time::fixedDeltaTime;
    Time::inFixedStep = true;
    Time::deltaTime = fixedDt;
    // With a step of 0.02 s, an empty accumulator and a 0.05 s frame, two steps run and 0.01 s is
    // left. The small tolerance keeps rounding error from putting off a step that is due.
    while (accumulator >= fixedDt - 1e-6f) {
        accumulator -= fixedDt;
        Time::AdvanceFixed(fixedDt);
        {
            ProfileScope timed(profile, "FixedUpdate");
            scene.RunFixedUpdate(profile);
        }
        eachSystem([&](SceneSystem& s) { s.OnFixedStep(scene, fixedDt); });
    }
    Time::inFixedStep = false;
    Time::deltaTime = dt;

    {
        ProfileScope timed(profile, "Start");
        scene.RunStart();
    }
    {
        ProfileScope timed(profile, "Update");
        scene.RunUpdate(profile);
    }
    {
        ProfileScope timed(profile, "routines");
        scene.RunRoutines();
    }
    eachSystem([&](SceneSystem& s) { s.OnAnimationPass(scene, dt); });
    {
        ProfileScope timed(profile, "LateUpdate");
        scene.RunLateUpdate(profile);
    }
    eachSystem([&](SceneSystem& s) { s.OnLateFrame(scene); });
    {
        ProfileScope timed(profile, "destroy");
        // Runs after the late hooks, so they still see objects destroyed this frame, while drawing
        // does not.
        scene.FlushDestroyed();
    }
    if (rendering) eachSystem([&](SceneSystem& s) { s.OnRender(scene); });
}

bool FrameLoop::StepActive(float dt) {
    Scene* scene = SceneManager::Active();
    if (!scene) return false;
    Step(*scene, dt);
    // Time left over from the old scene must not count towards the new one's first fixed step.
    if (SceneManager::ApplyPendingLoad()) accumulator = 0.0f;
    return SceneManager::Active() != nullptr;
}
