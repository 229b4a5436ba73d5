/*
 * Resolves clip tracks to bones once, then blends a pose for those bones each frame. Bind gives
 * each distinct bone a slot, and the slot number indexes the masks and all the layer and pose
 * arrays. A frame runs BeginPose, then BeginLayer, AddClip for each playing clip and EndLayer for
 * each layer from the bottom up, and finally WritePose. AddClip only gathers weighted sums;
 * EndLayer turns them into a pose and mixes it over the layers below.
 */
#include "animation/AnimatorBinding.h"

#include <algorithm>

#include "animation/AnimatorController.h"
#include "scene/Log.h"
#include "scene/SceneObject.h"

namespace {
std::string_view LastName(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Climbs from the bone to the root, so naming one bone in a mask covers everything beneath it. The
// name is tested before the root check, so naming the root itself covers all the slots below it.
bool UnderMaskedBone(const Transform& bone, const Transform& root, const std::vector<std::string>& names) {
    for (const Transform* t = &bone; t; t = t->parent()) {
        if (std::find(names.begin(), names.end(), t->sceneObject().name) != names.end()) return true;
        if (t == &root) return false;
    }
    return false;
}

void AddWeighted(Quat& sum, const Quat& q, const Quat& reference, float w) {
    // Keep every summand in the hemisphere of the rest rotation so that opposite signs do not cancel.
    float s = Quat::Dot(q, reference) < 0.0f ? -w : w;
    sum.x += q.x * s;
    sum.y += q.y * s;
    sum.z += q.z * s;
    sum.w += q.w * s;
}
}  // namespace

void AnimatorBinding::Clear() {
    bound = false;
    slots.clear();
    clipSlots.clear();
    layerMask.clear();
}

// Tries the full path first, then the last name anywhere below the root: "Hips/Spine/Head" falls
// back to "Head". Tracks that reach the same bone share one slot, and -1 means that no bone was
// found.
int AnimatorBinding::SlotFor(Transform& root, const std::string& bonePath) {
    Transform* t = root.Find(bonePath);
    if (!t) {
        SceneObject* o = root.sceneObject().FindDeep(LastName(bonePath), true);
        t = o ? &o->transform() : nullptr;
    }
    if (!t) return -1;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].bone.get() == &t->sceneObject()) return static_cast<int>(i);
    slots.push_back(Slot{Ref<SceneObject>(t->sceneObject()), t->localPosition(), t->localRotation()});
    return static_cast<int>(slots.size()) - 1;
}

void AnimatorBinding::BindClip(Transform& root, const AnimationClip& clip) {
    // A clip used by several states is mapped, and its missing bones reported, only once.
    if (clipSlots.count(&clip)) return;
    std::vector<int>& map = clipSlots[&clip];
    for (const AnimationTrack& track : clip.tracks) {
        int slot = SlotFor(root, track.bone);
        if (slot < 0)
            Log::Warning("Animator on ", root.sceneObject().name, ": clip \"", clip.name, "\" names bone \"",
                         track.bone, "\", which is not there");
        // A missing bone is stored as -1 so that entry k still belongs to track k.
        map.push_back(slot);
    }
}

void AnimatorBinding::BindMasks(const Transform& root, const AnimatorController& controller) {
    // The masks are sized by the slot count, so this has to run after every clip is bound.
    // Everything starts allowed, which is what a whole-body mask keeps.
    layerMask.assign(controller.layers.size(), std::vector<char>(slots.size(), 1));
    for (size_t l = 0; l < controller.layers.size(); ++l) {
        const AvatarMask& mask = controller.layers[l]->mask;
        if (mask.WholeBody()) continue;
        for (size_t s = 0; s < slots.size(); ++s) {
            SceneObject* bone = slots[s].bone.get();
            layerMask[l][s] = bone && UnderMaskedBone(bone->transform(), root, mask.bones);
        }
    }
}

void AnimatorBinding::Bind(Transform& root, const AnimatorController& controller) {
    // Dropping the old slots makes SlotFor read the rest pose afresh from the bones as they stand
    // now.
    Clear();
    for (const auto& layer : controller.layers)
        for (const auto& state : layer->states) {
            if (state->clip) BindClip(root, *state->clip);
            if (!state->blendTree) continue;
            for (const BlendTree::Child& child : state->blendTree->children)
                if (child.clip) BindClip(root, *child.clip);
        }
    BindMasks(root, controller);
    const size_t n = slots.size();
    layerPosition.resize(n);
    layerRotation.resize(n);
    layerPositionWeight.resize(n);
    layerRotationWeight.resize(n);
    layerTouched.resize(n);
    posePosition.resize(n);
    poseRotation.resize(n);
    poseTouched.resize(n);
    bound = true;
}

// Starts from the rest pose, which an upper layer then blends against on bones that no lower layer
// touched.
void AnimatorBinding::BeginPose() {
    for (size_t s = 0; s < slots.size(); ++s) {
        posePosition[s] = slots[s].restPosition;
        poseRotation[s] = slots[s].restRotation;
        poseTouched[s] = 0;
    }
}

void AnimatorBinding::BeginLayer() {
    std::fill(layerPosition.begin(), layerPosition.end(), Vec3::zero());
    // Zero quaternions, not identity, because AddWeighted sums into them.
    std::fill(layerRotation.begin(), layerRotation.end(), Quat(0, 0, 0, 0));
    std::fill(layerPositionWeight.begin(), layerPositionWeight.end(), 0.0f);
    std::fill(layerRotationWeight.begin(), layerRotationWeight.end(), 0.0f);
    std::fill(layerTouched.begin(), layerTouched.end(), 0);
    layerTotal = 0.0f;
}

void AnimatorBinding::AddClip(const AnimationClip& clip, float clipTime, float weight) {
    if (weight <= 0.0f) return;
    auto it = clipSlots.find(&clip);
    if (it == clipSlots.end()) return;
    // Counted even for bones this clip has no track for; EndLayer finds their rest share from the
    // difference.
    layerTotal += weight;
    const std::vector<int>& map = it->second;
    // The second bound leaves out tracks added to the clip after it was bound.
    for (size_t k = 0; k < clip.tracks.size() && k < map.size(); ++k) {
        int s = map[k];
        if (s < 0) continue;
        const AnimationTrack& track = clip.tracks[k];
        layerTouched[s] = 1;
        if (track.HasPositions()) {
            layerPosition[s] += track.SamplePosition(clipTime) * weight;
            layerPositionWeight[s] += weight;
        }
        if (track.HasRotations()) {
            AddWeighted(layerRotation[s], track.SampleRotation(clipTime), slots[s].restRotation, weight);
            layerRotationWeight[s] += weight;
        }
    }
}

void AnimatorBinding::EndLayer(int layer, float layerWeight) {
    // With no clip added, the layer leaves the pose below it alone; this also keeps the divisions
    // below from dividing by zero.
    if (layerTotal <= 0.0f) return;
    const float w = layer == 0 ? 1.0f : Mathf::Clamp01(layerWeight);
    if (w <= 0.0f) return;
    const std::vector<char>* mask = layer < static_cast<int>(layerMask.size()) ? &layerMask[layer] : nullptr;
    for (size_t s = 0; s < slots.size(); ++s) {
        if (!layerTouched[s] || (mask && !(*mask)[s])) continue;
        // Clips of the blend without keys for this bone pull it toward its rest pose by their share.
        const float restShareP = layerTotal - layerPositionWeight[s];
        const float restShareR = layerTotal - layerRotationWeight[s];
        // Dividing by the total means clip weights need not add up to 1. Take clips weighted 0.75
        // and 0.25 where only the first has position keys, at x = 4, and rest x = 0: the sum is 3,
        // the rest share 0.25 adds 0, and x becomes 3.
        Vec3 p = (layerPosition[s] + slots[s].restPosition * restShareP) / layerTotal;
        Quat r = layerRotation[s];
        AddWeighted(r, slots[s].restRotation, slots[s].restRotation, restShareR);
        // Normalizing does for the rotation sum what the division does for the position.
        r = r.Normalized();
        // At full weight the layer replaces what lies below; otherwise it moves the pose part of
        // the way, so w = 0.25 takes a quarter step toward p.
        posePosition[s] = w >= 1.0f ? p : Vec3::LerpUnclamped(posePosition[s], p, w);
        poseRotation[s] = w >= 1.0f ? r : Quat::Lerp(poseRotation[s], r, w);
        poseTouched[s] = 1;
    }
}

void AnimatorBinding::WritePose() const {
    for (size_t s = 0; s < slots.size(); ++s) {
        if (!poseTouched[s]) continue;
        SceneObject* bone = slots[s].bone.get();
        // The object may have been destroyed since binding; its slot stays, so the other indices
        // still hold.
        if (!bone) continue;
        Transform& t = bone->transform();
        // Comparing first avoids setting a transform that already holds this pose.
        const bool moved = !(t.localPosition() == posePosition[s]);
        const bool turned = !(t.localRotation() == poseRotation[s]);
        if (moved && turned)
            t.SetLocalPositionAndRotation(posePosition[s], poseRotation[s]);
        else if (moved)
            t.SetLocalPosition(posePosition[s]);
        else if (turned)
            t.SetLocalRotation(poseRotation[s]);
    }
}
