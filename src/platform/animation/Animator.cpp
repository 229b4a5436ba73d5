/*
 * Drives one frame of a character in Advance: bind the bones if needed, decide whether it is seen,
 * step the layers, blend the pose, apply root motion, raise clip events, then run inverse
 * kinematics. The data of the current play lives in Impl, which SetController replaces whole and
 * Bind fills again on the next frame. While `evaluating` is set, a newly given controller is
 * parked and taken at the end of the frame, so the running step keeps the Impl it works on.
 */
#include "animation/Animator.h"

#include "animation/AnimationSystem.h"
#include "animation/AnimatorRun.h"
#include "physics/CharacterCollider.h"
#include "render/Renderer.h"
#include "scene/Scene.h"

Animator::Animator() : state(std::make_unique<Impl>()) {}

Animator::Animator(std::shared_ptr<const AnimatorController> c) : state(std::make_unique<Impl>()) {
    SetController(std::move(c));
}

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    if (state && state->evaluating) {
        // A behaviour or event handler swapped controllers mid-frame: take it after this frame.
        state->pendingController = std::move(c);
        // A separate flag is needed because null is a valid request: it removes the controller.
        state->hasPendingController = true;
        return;
    }
    controller = std::move(c);
    // The new Impl is unbound, so the next Advance binds the bones again and makes fresh behaviour
    // instances.
    state = std::make_unique<Impl>();
    values.clear();
    layerWeights.clear();
    initialized = false;
    if (!controller) return;
    for (const AnimatorControllerParameter& p : controller->parameters())
        values.push_back(p.defaultValue);
    // The base layer starts at full weight whatever its defaultWeight says.
    for (size_t i = 0; i < controller->layers.size(); ++i)
        layerWeights.push_back(i == 0 ? 1.0f : controller->layers[i]->defaultWeight);
}

void Animator::OnEnable() {
    // Nothing here clears `registered`, so disabling and enabling again does not enter the
    // animator twice and advance it twice a frame.
    if (registered) return;
    registered = true;
    scene().GetSystem<AnimationSystem>().Register(*this);
}

// Visits layer by layer, then state by state, which decides which instance GetBehaviour returns as
// the first.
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
    // Only the missing tail is appended, so values and weights already set on this animator
    // survive.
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
    // With an unchanged layer count the layers stay as they are, so Rebind refreshes bones and
    // renderers without restarting play or recreating behaviours. A different count rebuilds them
    // all.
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
    // With no active renderer to measure, localBounds is carried into world space by the object's
    // matrix.
    if (!any) box = Renderer::TransformBounds(localBounds, transform().localToWorldMatrix());
    CameraSight& sight = scene().GetSystem<AnimationSystem>().Sight();
    return sight.AnyCamera(scene()) && sight.Sees(scene(), box, sceneObject().layer);
}

// Copies the component list as Refs, so handlers may add or remove components while a caller
// loops; callers test each Ref before use.
std::vector<Ref<Component>> Animator::Receivers() const {
    std::vector<Ref<Component>> out;
    for (const auto& c : sceneObject().Components())
        out.push_back(Ref<Component>(c.get()));
    return out;
}

void Animator::RaiseEvents() {
    if (state->pendingEvents.empty()) return;
    std::vector<AnimationEvent> events;
    // Emptying the queue before the handlers run keeps an event queued by a handler out of this
    // loop; it waits for the next call.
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
    // Both deltas are stored before the applyRootMotion test, so a script can read them and move
    // the object itself. The travel is turned to world space here, before the rotation below
    // changes the transform.
    lastDeltaPosition = transform().TransformVector(localDelta);
    lastDeltaRotation = rotationDelta;
    if (!applyRootMotion) return;
    // Multiplying on the right makes the turn relative to the character's own axes.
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
    // Binding comes before the visibility test because IsVisible measures the renderers that Bind
    // collects.
    if (!s.binding.IsBound()) s.Bind(*this);
    const bool seen =
        cullingMode == AnimatorCullingMode::AlwaysAnimate || (seenWhen ? seenWhen() : IsVisible());
    // CullCompletely freezes the state machines too; in the other modes an unseen animator still
    // steps its layers, moves and raises events, and only the pose and IK are skipped.
    if (!seen && cullingMode == AnimatorCullingMode::CullCompletely) return;
    s.evaluating = true;
    s.rootPosition = Vec3::zero();
    // All zeros rather than identity, since this is a sum that gets normalized once the layers are
    // stepped.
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
    // Clearing the weights each frame makes a goal fade out at once when its handler stops setting
    // it.
    for (IKGoalState& g : s.goals)
        g.positionWeight = g.rotationWeight = 0.0f;
    initialized = true;
    s.evaluating = false;
    // This must follow the reset of `evaluating`, or SetController would park the controller
    // again. It destroys the Impl behind `s`, so `s` must not be used afterwards.
    if (s.hasPendingController) {
        auto next = std::move(s.pendingController);
        SetController(std::move(next));
    }
}
