/*
 * Steps a layer's state machine and mixes the resulting pose. StepLayer advances the play heads,
 * gathers events and root motion over the span just played, notifies behaviours, ends a finished
 * blend and last looks for a new transition, so a state entered there first moves in the next
 * step. SamplePose works from the clips and weights that Motion left in each StatePlay.
 */
#include <cmath>

#include "animation/AnimatorRun.h"

namespace {
bool ConditionHolds(const AnimatorCondition& c, const AnimatorController& controller,
                    const std::vector<float>& values) {
    int i = controller.ParameterIndex(c.parameter);
    // An unknown parameter fails every mode, even IfNot and NotEqual, so its transition cannot
    // fire.
    if (i < 0) return false;
    float v = values[i];
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0.0f;
        case AnimatorConditionMode::IfNot:
            return v == 0.0f;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            // An exact comparison, which suits integer parameters because they are stored as whole
            // floats.
            return v == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

// A looping state meets an exit time below 1 once per loop; otherwise once it has played that far.
bool ExitTimeReached(const AnimatorStateTransition& t, const StatePlay& p, bool loops) {
    if (!t.hasExitTime) return true;
    // Here the test stays true once met, so conditions may come true later and still let the
    // transition through.
    if (!loops || t.exitTime >= 1.0f) return p.time >= t.exitTime;
    // True only in the step that crosses the exit time. With 0.75, going from 1.5 to 2.0 gives
    // floor(1.25) = 1 over floor(0.75) = 0, a crossing. If the conditions fail in that step, the
    // transition waits for the next loop.
    return std::floor(p.time - t.exitTime) > std::floor(p.prevTime - t.exitTime) ||
           (p.fresh && p.prevTime == t.exitTime);
}
}  // namespace

bool StateLoops(const AnimatorState& s) {
    if (s.clip) return s.clip->loop;
    if (s.blendTree)
        for (const BlendTree::Child& c : s.blendTree->children)
            if (c.clip && c.clip->loop) return true;
    return false;
}

AnimatorStateInfo MakeInfo(const AnimatorControllerLayer& def, const StatePlay& p, int layer) {
    AnimatorStateInfo info;
    // With no state the info keeps an empty name, which IsName never matches.
    if (p.state < 0 || p.state >= static_cast<int>(def.states.size())) return info;
    const AnimatorState& s = *def.states[p.state];
    info.name = s.name;
    info.layer = layer;
    info.normalizedTime = p.time;
    info.length = p.length;
    info.speed = s.speed;
    info.loop = StateLoops(s);
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(state->layers.size())) return {};
    return MakeInfo(*controller->layers[layer], state->layers[layer].current, layer);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(state->layers.size())) return {};
    return MakeInfo(*controller->layers[layer], state->layers[layer].next, layer);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(state->layers.size()) &&
           state->layers[layer].InTransition();
}

// Rebuilds the clip list and length from the current parameters on each call, so a blend follows
// its parameters while it plays. A single clip takes precedence over a blend tree.
void Animator::Impl::Motion(const Animator& a, const AnimatorState& s, StatePlay& p) {
    p.clips.clear();
    if (s.clip) {
        p.clips.push_back({s.clip.get(), 1.0f});
    } else if (s.blendTree) {
        const BlendTree& tree = *s.blendTree;
        int ix = a.controller->ParameterIndex(tree.blendParameter);
        int iy = a.controller->ParameterIndex(tree.blendParameterY);
        tree.Weights(ix >= 0 ? a.values[ix] : 0.0f, iy >= 0 ? a.values[iy] : 0.0f, blendScratch);
        for (size_t i = 0; i < tree.children.size(); ++i)
            if (tree.children[i].clip && blendScratch[i] > 0.0f)
                p.clips.push_back({tree.children[i].clip.get(), blendScratch[i]});
    }
    // A blend plays every clip at one normalized pace: that of their weighted length.
    float length = 0.0f;
    // A 1 s clip at weight 0.25 and a 2 s clip at 0.75 give 1.75 s.
    for (const WeightedClip& c : p.clips)
        length += c.clip->length * c.weight;
    p.length = length > 1e-6f ? length : 1.0f;
}

void Animator::Impl::AdvanceState(const Animator& a, const AnimatorControllerLayer& def, StatePlay& p,
                                  float dt) {
    const AnimatorState& s = *def.states[p.state];
    Motion(a, s, p);
    p.prevTime = p.time;
    // Not wrapped, so finished loops pile up in the integer part. With dt 0.1, speed 2 and length
    // 0.5, time grows by 0.4.
    p.time += dt * s.speed / p.length;
}

void Animator::Impl::Collect(int layer, const StatePlay& p, float weight) {
    if (p.clips.empty()) return;
    // Events come from the clip that dominates the state, so a blend of four walks steps once.
    const WeightedClip* lead = &p.clips.front();
    // The strict comparison lets the earlier clip win a tie.
    for (const WeightedClip& c : p.clips)
        if (c.weight > lead->weight) lead = &c;
    const float len = lead->clip->length;
    // Normalized times are scaled by the lead clip's own length, not the blended one, to match
    // where its events lie.
    lead->clip->ForEachEventCrossed(p.prevTime * len, p.time * len, p.fresh, [&](const AnimationEvent& e) {
        pendingEvents.push_back(e);
        pendingEvents.back().weight = weight * lead->weight;
    });
    // Events are queued for every layer and weight, but only the first layer moves the root.
    if (layer != 0 || weight <= 0.0f) return;
    for (const WeightedClip& c : p.clips) {
        Vec3 dp;
        Quat dr;
        c.clip->RootMotionDelta(p.prevTime * c.clip->length, p.time * c.clip->length, dp, dr);
        const float w = weight * c.weight;
        rootPosition += dp * w;
        // A quaternion and its negative are the same rotation. Flipping to the identity's side
        // keeps two nearly equal turns from cancelling: (0, 0, 0, -1) at weight 0.5 adds 0.5 to w.
        const float sign = Quat::Dot(dr, Quat::identity()) < 0.0f ? -w : w;
        rootRotationSum = Quat(rootRotationSum.x + dr.x * sign, rootRotationSum.y + dr.y * sign,
                               rootRotationSum.z + dr.z * sign, rootRotationSum.w + dr.w * sign);
        rootWeight += w;
    }
}

// `which` selects the callback: 0 enters, 1 updates, anything else exits. The info is built once,
// so all behaviours see the same snapshot.
void Animator::Impl::Notify(Animator& a, int layer, const StatePlay& p, int which) {
    if (p.state < 0 || layers[layer].behaviours[p.state].empty()) return;
    const AnimatorStateInfo info = MakeInfo(*a.controller->layers[layer], p, layer);
    // Copy the list: a behaviour may set parameters, which must not disturb the walk.
    std::vector<StateMachineBehaviour*> list;
    for (const auto& b : layers[layer].behaviours[p.state])
        list.push_back(b.get());
    for (StateMachineBehaviour* b : list) {
        if (which == 0)
            b->OnStateEnter(a, info, layer);
        else if (which == 1)
            b->OnStateUpdate(a, info, layer);
        else
            b->OnStateExit(a, info, layer);
    }
}

// Returns the first usable transition in list order, so earlier entries have priority. The pointer
// refers into the controller's own data.
const AnimatorStateTransition* Animator::Impl::FindTransition(const Animator& a, int layer) const {
    const AnimatorControllerLayer& def = *a.controller->layers[layer];
    const LayerRun& run = layers[layer];
    auto usable = [&](const AnimatorStateTransition& t, const StatePlay& from, bool loops) {
        if (t.destination < 0 || t.destination >= static_cast<int>(def.states.size())) return false;
        // Neither a condition nor an exit time: it would fire every frame, so it is no transition.
        if (t.conditions.empty() && !t.hasExitTime) return false;
        if (!ExitTimeReached(t, from, loops)) return false;
        for (const AnimatorCondition& c : t.conditions)
            if (!ConditionHolds(c, *a.controller, a.values)) return false;
        return true;
    };
    // Any-state transitions go first and may cut into a running blend.
    const StatePlay& shown = run.InTransition() ? run.next : run.current;
    for (const AnimatorStateTransition& t : def.anyStateTransitions) {
        if (t.destination == shown.state && !t.canTransitionToSelf) continue;
        // During a blend, exit times are measured on the incoming state.
        if (usable(t, shown, StateLoops(*def.states[shown.state]))) return &t;
    }
    // A state's own transitions wait until the running blend has ended.
    if (run.InTransition()) return nullptr;
    const AnimatorState& s = *def.states[run.current.state];
    for (const AnimatorStateTransition& t : s.transitions)
        if (usable(t, run.current, StateLoops(s))) return &t;
    return nullptr;
}

void Animator::Impl::StartTransition(Animator& a, int layer, const AnimatorStateTransition& t) {
    // Triggers are used up only when a transition is taken, not when tested. Resetting them before
    // the callbacks lets OnStateEnter set one again without losing it.
    for (const AnimatorCondition& c : t.conditions) {
        int i = a.controller->ParameterIndex(c.parameter);
        if (i >= 0 && a.controller->parameters()[i].type == AnimatorControllerParameterType::Trigger)
            a.values[i] = 0.0f;
    }
    LayerRun& run = layers[layer];
    // An interrupted blend ends at once: its incoming state becomes current and the new blend
    // starts from there.
    if (run.InTransition()) FinishTransition(a, layer);
    run.next = StatePlay{};
    run.next.state = t.destination;
    // Both times start at the offset, so the first step does not count events lying before it.
    run.next.time = run.next.prevTime = t.offset;
    // Fills the clips now, because AdvanceState will not reach this state before the next step.
    Motion(a, *a.controller->layers[layer]->states[t.destination], run.next);
    run.transitionElapsed = 0.0f;
    run.transitionDuration = t.duration;
    Notify(a, layer, run.next, 0);
    // An instant transition finishes here, after the new state's enter callback, so enter comes
    // before the old state's exit.
    if (t.duration <= 0.0f && run.InTransition()) FinishTransition(a, layer);
}

void Animator::Impl::FinishTransition(Animator& a, int layer) {
    LayerRun& run = layers[layer];
    // The old state is moved out and the run updated before the exit callback. A behaviour that
    // asks for the current state then gets the new one, while its `info` still describes the one
    // left.
    StatePlay left = std::move(run.current);
    run.current = std::move(run.next);
    run.next = StatePlay{};
    Notify(a, layer, left, 2);
}

void Animator::Impl::StepLayer(Animator& a, int layer, float dt) {
    const AnimatorControllerLayer& def = *a.controller->layers[layer];
    LayerRun& run = layers[layer];
    if (def.states.empty()) return;
    if (run.current.state < 0) {
        // Clamped so that a default index out of range still picks an existing state.
        run.current.state = Mathf::Clamp(def.defaultState, 0, static_cast<int>(def.states.size()) - 1);
        Motion(a, *def.states[run.current.state], run.current);
        Notify(a, layer, run.current, 0);
    }
    // The outgoing state keeps playing during a blend.
    AdvanceState(a, def, run.current, dt);
    if (run.InTransition()) {
        AdvanceState(a, def, run.next, dt);
        run.transitionElapsed += dt;
    }
    // Taken after the elapsed time has grown and shared by both calls, so the parts add up to 1:
    // 0.025 s into 0.1 s gives 0.75 and 0.25.
    const float w = run.TransitionWeight();
    Collect(layer, run.current, 1.0f - w);
    run.current.fresh = false;
    if (run.InTransition()) {
        Collect(layer, run.next, w);
        run.next.fresh = false;
    }
    Notify(a, layer, run.current, 1);
    // Finished before the search below, so the new current state's own transitions can be
    // considered in this same step.
    if (run.InTransition() && run.transitionElapsed >= run.transitionDuration) FinishTransition(a, layer);
    if (const AnimatorStateTransition* t = FindTransition(a, layer)) StartTransition(a, layer, *t);
}

void Animator::Impl::SamplePose(const Animator& a) {
    binding.BeginPose();
    for (size_t l = 0; l < layers.size(); ++l) {
        const LayerRun& run = layers[l];
        binding.BeginLayer();
        const float w = run.TransitionWeight();
        auto add = [&](const StatePlay& p, float weight) {
            // Each clip is sampled at the same fraction of its own length: at time 0.5, clips of 1
            // s and 1.2 s are read at 0.5 s and 0.6 s, which keeps them in phase.
            for (const WeightedClip& c : p.clips)
                binding.AddClip(*c.clip, c.clip->LocalTime(p.time * c.clip->length), weight * c.weight);
        };
        add(run.current, 1.0f - w);
        if (run.InTransition()) add(run.next, w);
        binding.EndLayer(static_cast<int>(l), a.layerWeights[l]);
    }
    binding.WritePose();
}
