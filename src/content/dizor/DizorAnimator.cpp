/*
 * Builds a single animator controller on the first call of Controller and returns that same one
 * afterwards. The base layer plays movement, falls, kicks and get-ups; the aim and action layers
 * lie over it with a mask on "Spine1_M" and start at weight 0. Behaviours attached to the states
 * of those two layers adjust the weight while the states play. The layers are added in the order
 * of the numbers given in the header, so a layer put between them would shift those numbers.
 */
#include "content/dizor/DizorAnimator.h"

#include "animation/AnimatorController.h"
#include "content/dizor/ActionLayerWeight.h"
#include "content/dizor/AimLayerGate.h"
#include "content/dizor/DizorClips.h"

namespace DizorAnimator {
namespace {
using Mode = AnimatorConditionMode;

// FB 0.5 lands on the walk and 1 on the run, so 0.75 mixes them. The diagonals lie at 0.7 because
// 0.49 + 0.49 is close to 1, which puts them about as far from the centre as the straight
// directions at full input.
BlendTree Walking() {
    BlendTree t = BlendTree::Make2D("LR", "FB");
    t.Add(DizorClips::Idle(), Vec2(0, 0));
    t.Add(DizorClips::Walk(), Vec2(0, 0.5f));
    t.Add(DizorClips::Run(), Vec2(0, 1));
    t.Add(DizorClips::WalkBack(), Vec2(0, -1));
    t.Add(DizorClips::Strafe(true), Vec2(1, 0));
    t.Add(DizorClips::Strafe(false), Vec2(-1, 0));
    t.Add(DizorClips::Diagonal(true, false), Vec2(0.7f, 0.7f));
    t.Add(DizorClips::Diagonal(false, false), Vec2(-0.7f, 0.7f));
    t.Add(DizorClips::Diagonal(true, true), Vec2(0.7f, -0.7f));
    t.Add(DizorClips::Diagonal(false, true), Vec2(-0.7f, -0.7f));
    return t;
}

void AddBaseLayer(AnimatorController& c) {
    AnimatorControllerLayer& base = c.AddLayer(kBaseLayer);
    base.iKPass = true;
    AnimatorState& move = base.AddState("Locomotion", Walking());
    AnimatorState& fall = base.AddState("Fall", DizorClips::Fall());
    AnimatorState& kick = base.AddState("Kick", DizorClips::Kick());
    AnimatorState& upBack = base.AddState("GetUpFB", DizorClips::GetUpFromBack());
    AnimatorState& upFront = base.AddState("GetUpFF", DizorClips::GetUpFromFront());
    base.defaultState = move.index;

    // Only walking and kicking lead to the fall; a get-up has no such transition and goes back to
    // walking first.
    move.AddTransition(fall).IfNot("onGround").Duration(0.25f);
    kick.AddTransition(fall).IfNot("onGround").Duration(0.25f);
    fall.AddTransition(move).If("onGround").Duration(0.15f);
    move.AddTransition(kick).If("Kick").Duration(0.15f);
    // "Kick" is a bool, so the loop runs until the flag clears and can be left in the middle of a
    // kick.
    kick.AddTransition(move).IfNot("Kick").Duration(0.25f);
    // The rag doll has already been blended into the get-up's first frame: cut straight to it.
    base.AddAnyStateTransition(upBack).If("GetUpFB").Duration(0.0f);
    base.AddAnyStateTransition(upFront).If("GetUpFF").Duration(0.0f);
    upBack.AddTransition(move).ExitTime(1.0f).Duration(0.2f);
    upFront.AddTransition(move).ExitTime(1.0f).Duration(0.2f);
}

// An Aim_Angle of 35 lies halfway between the clips for 10 and 60 and mixes them equally.
BlendTree AimBlend(bool both) {
    BlendTree t = BlendTree::Make1D("Aim_Angle");
    for (float angle : {-40.0f, 10.0f, 60.0f})
        t.Add(DizorClips::Aim(angle, both), angle);
    return t;
}

void AddAimLayer(AnimatorController& c) {
    AnimatorControllerLayer& aim = c.AddLayer(kAimLayer);
    aim.defaultWeight = 0.0f;
    aim.mask.bones = {"Spine1_M"};
    AnimatorState& one = aim.AddState("Aim", AimBlend(false));
    AnimatorState& both = aim.AddState("AimBoth", AimBlend(true));
    AnimatorState& carried = aim.AddState("Ready", DizorClips::Ready(false));
    AnimatorState& carriedBoth = aim.AddState("ReadyBoth", DizorClips::Ready(true));
    // The carried states need the gate as much as the aimed ones: it is what updates "Aiming", and
    // without it there they would not see the flag rise.
    for (AnimatorState* s : {&one, &both, &carried, &carriedBoth})
        s->AddStateMachineBehaviour<AimLayerGate>();
    // "Both" switches between one and two hands at the same height, "Aiming" between low and
    // raised. No transition does both, so when the two flags change together the layer passes
    // through a state in between.
    one.AddTransition(both).If("Both").Duration(0.2f);
    both.AddTransition(one).IfNot("Both").Duration(0.2f);
    carried.AddTransition(carriedBoth).If("Both").Duration(0.2f);
    carriedBoth.AddTransition(carried).IfNot("Both").Duration(0.2f);
    // Raised to the eye while aimed, carried low otherwise.
    carried.AddTransition(one).If("Aiming").Duration(0.15f);
    one.AddTransition(carried).IfNot("Aiming").Duration(0.25f);
    carriedBoth.AddTransition(both).If("Aiming").Duration(0.15f);
    both.AddTransition(carriedBoth).IfNot("Aiming").Duration(0.25f);
}

void AddActionLayer(AnimatorController& c) {
    AnimatorControllerLayer& act = c.AddLayer(kActionLayer);
    act.defaultWeight = 0.0f;
    act.mask.bones = {"Spine1_M"};
    // ActionLayerWeight looks for this state by the name "Empty" to begin its fade-out, so the two
    // must be renamed together.
    AnimatorState& empty = act.AddState("Empty", nullptr);
    empty.AddStateMachineBehaviour<ActionLayerWeight>(false);
    auto action = [&](const char* name, DizorClips::Clip clip) -> AnimatorState& {
        AnimatorState& s = act.AddState(name, std::move(clip));
        s.AddStateMachineBehaviour<ActionLayerWeight>(true);
        return s;
    };
    AnimatorState& damage = action("Damage", DizorClips::Damage());
    AnimatorState& take = action("Take", DizorClips::Take());
    AnimatorState& thrown = action("Throw", DizorClips::Throw());
    AnimatorState& hit = action("Hit", DizorClips::Hit());
    act.defaultState = empty.index;

    act.AddAnyStateTransition(damage).If("GetDamage").Duration(0.05f);
    act.AddAnyStateTransition(take).If("Take").Duration(0.1f);
    act.AddAnyStateTransition(thrown).If("Throw").Duration(0.1f);
    // The triggers above can cut into any action, but the swing starts only from the empty state.
    // After a flinch it starts again by way of "Empty" if the flag is still set.
    empty.AddTransition(hit).If("Hit").Duration(0.1f);
    // The swing loops, so its weight does not fall toward the clip's end; it fades during this
    // transition, which lasts just long enough to bring it from 1 to 0.
    hit.AddTransition(empty).IfNot("Hit").Duration(ActionLayerWeight::kFadeOut);
    // At the end of a one-shot clip ActionLayerWeight has already brought the weight down to 0, so
    // the cut without a blend does not show.
    for (AnimatorState* s : {&damage, &take, &thrown})
        s->AddTransition(empty).ExitTime(1.0f).Duration(0.0f);
}

std::shared_ptr<const AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>("Dizor");
    c->AddFloat("FB");
    c->AddFloat("LR");
    // 10 is level, so the aim starts straight ahead until the game sets an angle.
    c->AddFloat("Aim_Angle", 10.0f);
    c->AddBool("onGround", true);
    c->AddBool("Both");
    // Dizor's aiming flag, kept by the aim layer's states; a figure with no controller aims.
    c->AddBool("Aiming", true);
    c->AddBool("Hit");
    c->AddBool("Kick");
    for (const char* t : {"GetDamage", "Take", "Throw", "GetUpFB", "GetUpFF"})
        c->AddTrigger(t);
    AddBaseLayer(*c);
    AddAimLayer(*c);
    AddActionLayer(*c);
    return c;
}
}  // namespace

std::shared_ptr<const AnimatorController> Controller() {
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}
}  // namespace DizorAnimator
