#pragma once

#include <unordered_map>
#include <vector>

#include "animation/AnimationClip.h"
#include "scene/Ref.h"

class AnimatorController;
class SceneObject;
class Transform;

// The bones an animator moves, found once by the names its clips use, and the pose being blended
// for them this frame: each layer's clips are mixed by weight, then laid over the layers below.
class AnimatorBinding {
public:
    struct Slot {
        Ref<SceneObject> bone;
        Vec3 restPosition;
        Quat restRotation;
    };

    // Finds every bone that the controller's clips name below `root`; the pose they have now is
    // their rest pose, which a clip without keys for a bone leaves it in.
    void Bind(Transform& root, const AnimatorController& controller);
    bool IsBound() const { return bound; }
    void Clear();
    size_t SlotCount() const { return slots.size(); }
    const Slot& SlotAt(size_t i) const { return slots[i]; }

    void BeginPose();
    void BeginLayer();
    void AddClip(const AnimationClip& clip, float clipTime, float weight);
    // Lays the layer over the pose so far on its masked bones; layer 0 replaces it outright.
    void EndLayer(int layer, float layerWeight);
    // Writes the bones that some layer animated; the others keep whatever pose they have.
    void WritePose() const;

private:
    int SlotFor(Transform& root, const std::string& bonePath);
    void BindClip(Transform& root, const AnimationClip& clip);
    void BindMasks(const Transform& root, const AnimatorController& controller);

    bool bound = false;
    std::vector<Slot> slots;
    std::unordered_map<const AnimationClip*, std::vector<int>> clipSlots;
    std::vector<std::vector<char>> layerMask;

    std::vector<Vec3> layerPosition;
    std::vector<Quat> layerRotation;
    std::vector<float> layerPositionWeight;
    std::vector<float> layerRotationWeight;
    std::vector<char> layerTouched;
    float layerTotal = 0.0f;

    std::vector<Vec3> posePosition;
    std::vector<Quat> poseRotation;
    std::vector<char> poseTouched;
};
