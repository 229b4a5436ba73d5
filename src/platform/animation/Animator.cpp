#include "animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimationSystem.h"
#include "animation/AnimatorBinding.h"
#include "animation/TwoBoneIK.h"
#include "physics/CharacterCollider.h"
#include "render/Camera.h"
#include "render/Frustum.h"
#include "render/Renderer.h"
#include "scene/Log.h"
#include "scene/Scene.h"

namespace {
struct WeightedClip {
    const AnimationClip* clip;
    float weight;
};

// One state playing on a layer: its play head in normalized time and this frame's clip weights.
struct StatePlay {
    int state = -1;
    float time = 0.0f;
    float prevTime = 0.0f;
    // Just entered: an event exactly at the start time still counts on its first step.
    bool fresh = true;
    float length = 1.0f;
    std::vector<WeightedClip> clips;
};

struct LayerRun {
    StatePlay current;
    StatePlay next;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;

    bool InTransition() const { return next.state >= 0; }
    float TransitionWeight() const {
        if (!InTransition()) return 0.0f;
        return transitionDuration > 0.0f ? Mathf::Clamp01(transitionElapsed / transitionDuration) : 1.0f;
    }
};

struct IKGoalState {
    Ref<SceneObject> upper, middle, end;
    Vec3 bendHint = Vec3::back();
    Vec3 position;
    Quat rotation;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

struct IKRestore {
    Ref<SceneObject> bone;
    Quat localRotation;
};

bool ConditionHolds(const AnimatorCondition& c, const AnimatorController& controller,
                    const std::vector<float>& values) {
    int i = controller.ParameterIndex(c.parameter);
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
            return v == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

bool StateLoops(const AnimatorState& s) {
    if (s.clip) return s.clip->loop;
    if (s.blendTree)
        for (const BlendTree::Child& c : s.blendTree->children)
            if (c.clip && c.clip->loop) return true;
    return false;
}

// A looping state meets an exit time below 1 once per loop; otherwise once it has played that far.
bool ExitTimeReached(const AnimatorStateTransition& t, const StatePlay& p, bool loops) {
    if (!t.hasExitTime) return true;
    if (!loops || t.exitTime >= 1.0f) return p.time >= t.exitTime;
    return std::floor(p.time - t.exitTime) > std::floor(p.prevTime - t.exitTime) ||
           (p.fresh && p.prevTime == t.exitTime);
}
}  // namespace

struct Animator::Impl {
    AnimatorBinding binding;
    std::vector<LayerRun> layers;
    std::vector<AnimationEvent> pendingEvents;
    std::vector<float> blendScratch;
    std::vector<Ref<Renderer>> renderers;
    IKGoalState goals[kAvatarIKGoalCount];
    std::vector<IKRestore> ikRestore;
    Vec3 rootPosition;
    Quat rootRotationSum{0, 0, 0, 0};
    float rootWeight = 0.0f;
    bool evaluating = false;
    bool hasPendingController = false;
    std::shared_ptr<const AnimatorController> pendingController;

    void Bind(Animator& a);
    void Motion(const Animator& a, const AnimatorState& s, StatePlay& p);
    void AdvanceState(const Animator& a, const AnimatorControllerLayer& def, StatePlay& p, float dt);
    void Collect(int layer, const StatePlay& p, float weight);
    void StepLayer(Animator& a, int layer, float dt);
    const AnimatorStateTransition* FindTransition(const Animator& a, int layer) const;
    void StartTransition(Animator& a, int layer, const AnimatorStateTransition& t);
    void FinishTransition(Animator& a, int layer);
    void Notify(Animator& a, int layer, const StatePlay& p, int which);
    void SamplePose(const Animator& a);
    void RestoreIK();
    void SolveIK();
};

namespace {
AnimatorStateInfo MakeInfo(const AnimatorControllerLayer& def, const StatePlay& p, int layer) {
    AnimatorStateInfo info;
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
}  // namespace

Animator::Animator() : state(std::make_unique<Impl>()) {}

Animator::Animator(std::shared_ptr<const AnimatorController> c) : state(std::make_unique<Impl>()) {
    SetController(std::move(c));
}

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    if (state && state->evaluating) {
        // A behaviour or event handler swapped controllers mid-frame: take it after this frame.
        state->pendingController = std::move(c);
        state->hasPendingController = true;
        return;
    }
    controller = std::move(c);
    state = std::make_unique<Impl>();
    values.clear();
    layerWeights.clear();
    initialized = false;
    if (!controller) return;
    for (const AnimatorControllerParameter& p : controller->parameters())
        values.push_back(p.defaultValue);
    for (size_t i = 0; i < controller->layers.size(); ++i)
        layerWeights.push_back(i == 0 ? 1.0f : controller->layers[i]->defaultWeight);
}

void Animator::OnEnable() {
    if (registered) return;
    registered = true;
    scene().GetSystem<AnimationSystem>().Register(*this);
}

void Animator::WarnMissing(const std::string& name) const {
    if (!warned.insert(name).second) return;
    Log::Warning("Animator on ", sceneObject().name, ": no parameter \"", name, "\"");
}

int Animator::ParameterOrWarn(const std::string& name) const {
    int i = controller ? controller->ParameterIndex(name) : -1;
    if (i < 0) WarnMissing(name);
    return i;
}

float Animator::GetFloat(const std::string& name) const {
    int i = ParameterOrWarn(name);
    if (i < 0) return 0.0f;
    return i < static_cast<int>(values.size()) ? values[i] : controller->parameters()[i].defaultValue;
}

void Animator::SetFloat(const std::string& name, float value) {
    int i = ParameterOrWarn(name);
    if (i < 0) return;
    SyncWithController();
    values[i] = value;
}

int Animator::GetInteger(const std::string& name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}

void Animator::SetInteger(const std::string& name, int value) {
    SetFloat(name, static_cast<float>(value));
}

bool Animator::GetBool(const std::string& name) const {
    return GetFloat(name) != 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
    SetFloat(name, value ? 1.0f : 0.0f);
}

void Animator::SetTrigger(const std::string& name) {
    SetFloat(name, 1.0f);
}

void Animator::ResetTrigger(const std::string& name) {
    SetFloat(name, 0.0f);
}

int Animator::layerCount() const {
    return static_cast<int>(layerWeights.size());
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    return controller ? controller->LayerIndex(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layerWeights[layer] : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    SyncWithController();
    if (layer > 0 && layer < layerCount()) layerWeights[layer] = Mathf::Clamp01(weight);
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

void Animator::SetIKChain(AvatarIKGoal goal, SceneObject& upper, SceneObject& middle, SceneObject& end,
                          const Vec3& bendHint) {
    IKGoalState& g = state->goals[static_cast<int>(goal)];
    g.upper = Ref<SceneObject>(upper);
    g.middle = Ref<SceneObject>(middle);
    g.end = Ref<SceneObject>(end);
    g.bendHint = bendHint;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& position) {
    state->goals[static_cast<int>(goal)].position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& rotation) {
    state->goals[static_cast<int>(goal)].rotation = rotation;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    state->goals[static_cast<int>(goal)].positionWeight = Mathf::Clamp01(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    state->goals[static_cast<int>(goal)].rotationWeight = Mathf::Clamp01(weight);
}

void Animator::ForEachBehaviour(const std::function<void(StateMachineBehaviour&)>& visit) const {
    for (const LayerRun& l : state->layers)
        for (const auto& list : l.behaviours)
            for (const auto& b : list)
                visit(*b);
}

void Animator::Rebind() {
    if (controller) state->Bind(*this);
}

void Animator::SyncWithController() {
    // Parameters or layers added to the controller after it was given to this animator.
    if (!controller) return;
    const auto& params = controller->parameters();
    for (size_t i = values.size(); i < params.size(); ++i)
        values.push_back(params[i].defaultValue);
    for (size_t i = layerWeights.size(); i < controller->layers.size(); ++i)
        layerWeights.push_back(i == 0 ? 1.0f : controller->layers[i]->defaultWeight);
}

void Animator::Impl::Bind(Animator& a) {
    a.SyncWithController();
    binding.Bind(a.transform(), *a.controller);
    renderers.clear();
    for (Renderer* r : a.sceneObject().GetComponentsInChildren<Renderer>(true))
        renderers.push_back(Ref<Renderer>(r));
    if (layers.size() == a.controller->layers.size()) return;
    layers.clear();
    layers.resize(a.controller->layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimatorControllerLayer& def = *a.controller->layers[l];
        layers[l].behaviours.resize(def.states.size());
        for (size_t s = 0; s < def.states.size(); ++s)
            for (const auto& make : def.states[s]->behaviours)
                layers[l].behaviours[s].push_back(make());
    }
}

bool Animator::IsVisible() const {
    Bounds box;
    bool any = false;
    for (const Ref<Renderer>& r : state->renderers) {
        if (!r || !r->isActiveAndEnabled()) continue;
        Bounds b = r->WorldBounds();
        if (!any)
            box = b;
        else
            box.Encapsulate(b);
        any = true;
    }
    if (!any) box = Renderer::TransformBounds(localBounds, transform().localToWorldMatrix());
    const uint32_t layerBit = 1u << (sceneObject().layer & 31);
    for (Camera* cam : scene().FindObjectsOfType<Camera>()) {
        if (!cam->isActiveAndEnabled() || !(cam->cullingMask & layerBit)) continue;
        if (Frustum(cam->ViewProjection()).Intersects(box)) return true;
    }
    return false;
}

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
    for (const WeightedClip& c : p.clips)
        length += c.clip->length * c.weight;
    p.length = length > 1e-6f ? length : 1.0f;
}

void Animator::Impl::AdvanceState(const Animator& a, const AnimatorControllerLayer& def, StatePlay& p,
                                  float dt) {
    const AnimatorState& s = *def.states[p.state];
    Motion(a, s, p);
    p.prevTime = p.time;
    p.time += dt * s.speed / p.length;
}

void Animator::Impl::Collect(int layer, const StatePlay& p, float weight) {
    if (p.clips.empty()) return;
    // Events come from the clip that dominates the state, so a blend of four walks steps once.
    const WeightedClip* lead = &p.clips.front();
    for (const WeightedClip& c : p.clips)
        if (c.weight > lead->weight) lead = &c;
    const float len = lead->clip->length;
    lead->clip->ForEachEventCrossed(p.prevTime * len, p.time * len, p.fresh, [&](const AnimationEvent& e) {
        pendingEvents.push_back(e);
        pendingEvents.back().weight = weight * lead->weight;
    });
    if (layer != 0 || weight <= 0.0f) return;
    for (const WeightedClip& c : p.clips) {
        Vec3 dp;
        Quat dr;
        c.clip->RootMotionDelta(p.prevTime * c.clip->length, p.time * c.clip->length, dp, dr);
        const float w = weight * c.weight;
        rootPosition += dp * w;
        const float sign = Quat::Dot(dr, Quat::identity()) < 0.0f ? -w : w;
        rootRotationSum = Quat(rootRotationSum.x + dr.x * sign, rootRotationSum.y + dr.y * sign,
                               rootRotationSum.z + dr.z * sign, rootRotationSum.w + dr.w * sign);
        rootWeight += w;
    }
}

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
        if (usable(t, shown, StateLoops(*def.states[shown.state]))) return &t;
    }
    if (run.InTransition()) return nullptr;
    const AnimatorState& s = *def.states[run.current.state];
    for (const AnimatorStateTransition& t : s.transitions)
        if (usable(t, run.current, StateLoops(s))) return &t;
    return nullptr;
}

void Animator::Impl::StartTransition(Animator& a, int layer, const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        int i = a.controller->ParameterIndex(c.parameter);
        if (i >= 0 && a.controller->parameters()[i].type == AnimatorControllerParameterType::Trigger)
            a.values[i] = 0.0f;
    }
    LayerRun& run = layers[layer];
    if (run.InTransition()) FinishTransition(a, layer);
    run.next = StatePlay{};
    run.next.state = t.destination;
    run.next.time = run.next.prevTime = t.offset;
    Motion(a, *a.controller->layers[layer]->states[t.destination], run.next);
    run.transitionElapsed = 0.0f;
    run.transitionDuration = t.duration;
    Notify(a, layer, run.next, 0);
    if (t.duration <= 0.0f && run.InTransition()) FinishTransition(a, layer);
}

void Animator::Impl::FinishTransition(Animator& a, int layer) {
    LayerRun& run = layers[layer];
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
        run.current.state = Mathf::Clamp(def.defaultState, 0, static_cast<int>(def.states.size()) - 1);
        Motion(a, *def.states[run.current.state], run.current);
        Notify(a, layer, run.current, 0);
    }
    AdvanceState(a, def, run.current, dt);
    if (run.InTransition()) {
        AdvanceState(a, def, run.next, dt);
        run.transitionElapsed += dt;
    }
    const float w = run.TransitionWeight();
    Collect(layer, run.current, 1.0f - w);
    run.current.fresh = false;
    if (run.InTransition()) {
        Collect(layer, run.next, w);
        run.next.fresh = false;
    }
    Notify(a, layer, run.current, 1);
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
            for (const WeightedClip& c : p.clips)
                binding.AddClip(*c.clip, c.clip->LocalTime(p.time * c.clip->length), weight * c.weight);
        };
        add(run.current, 1.0f - w);
        if (run.InTransition()) add(run.next, w);
        binding.EndLayer(static_cast<int>(l), a.layerWeights[l]);
    }
    binding.WritePose();
}

void Animator::Impl::RestoreIK() {
    // Undo last frame's IK so that bones no clip animates do not drift further each frame.
    for (const IKRestore& r : ikRestore)
        if (r.bone) r.bone->transform().SetLocalRotation(r.localRotation);
    ikRestore.clear();
}

void Animator::Impl::SolveIK() {
    for (IKGoalState& g : goals) {
        if (g.positionWeight <= 0.0f && g.rotationWeight <= 0.0f) continue;
        if (!g.upper || !g.middle || !g.end) continue;
        for (const Ref<SceneObject>& bone : {g.upper, g.middle, g.end})
            ikRestore.push_back(IKRestore{bone, bone->transform().localRotation()});
        TwoBoneIK::Solve(g.upper->transform(), g.middle->transform(), g.end->transform(), g.position,
                         g.positionWeight, g.bendHint);
        TwoBoneIK::Orient(g.end->transform(), g.rotation, g.rotationWeight);
    }
}

std::vector<Ref<Component>> Animator::Receivers() const {
    std::vector<Ref<Component>> out;
    for (const auto& c : sceneObject().Components())
        out.push_back(Ref<Component>(c.get()));
    return out;
}

void Animator::RaiseEvents() {
    if (state->pendingEvents.empty()) return;
    std::vector<AnimationEvent> events;
    events.swap(state->pendingEvents);
    const std::vector<Ref<Component>> receivers = Receivers();
    for (const AnimationEvent& e : events)
        for (const Ref<Component>& c : receivers)
            if (c && c->isActiveAndEnabled()) c->OnAnimationEvent(e);
}

void Animator::RunIK(int layer) {
    for (const Ref<Component>& c : Receivers())
        if (c && c->isActiveAndEnabled()) c->OnAnimatorIK(layer);
    state->SolveIK();
}

void Animator::ApplyRootMotion(const Vec3& localDelta, const Quat& rotationDelta) {
    lastDeltaPosition = transform().TransformVector(localDelta);
    lastDeltaRotation = rotationDelta;
    if (!applyRootMotion) return;
    if (!(rotationDelta == Quat::identity()))
        transform().SetRotation((transform().rotation() * rotationDelta).Normalized());
    if (lastDeltaPosition.SqrMagnitude() <= 0.0f) return;
    CharacterCollider* body = GetComponent<CharacterCollider>();
    if (body && body->isActiveAndEnabled())
        body->Move(lastDeltaPosition);
    else
        transform().SetPosition(transform().position() + lastDeltaPosition);
}

void Animator::Advance(float dt) {
    if (!controller) return;
    Impl& s = *state;
    if (!s.binding.IsBound()) s.Bind(*this);
    const bool seen = cullingMode == AnimatorCullingMode::AlwaysAnimate || IsVisible();
    if (!seen && cullingMode == AnimatorCullingMode::CullCompletely) return;
    s.evaluating = true;
    s.rootPosition = Vec3::zero();
    s.rootRotationSum = Quat(0, 0, 0, 0);
    s.rootWeight = 0.0f;
    const float step = dt * speed;
    for (size_t l = 0; l < s.layers.size(); ++l)
        s.StepLayer(*this, static_cast<int>(l), step);
    s.RestoreIK();
    if (seen) s.SamplePose(*this);
    Quat turn = s.rootWeight > 0.0f ? s.rootRotationSum.Normalized() : Quat::identity();
    ApplyRootMotion(s.rootPosition, turn);
    RaiseEvents();
    if (seen)
        for (size_t l = 0; l < s.layers.size(); ++l)
            if (controller->layers[l]->iKPass) RunIK(static_cast<int>(l));
    for (IKGoalState& g : s.goals)
        g.positionWeight = g.rotationWeight = 0.0f;
    initialized = true;
    s.evaluating = false;
    if (s.hasPendingController) {
        auto next = std::move(s.pendingController);
        SetController(std::move(next));
    }
}
