/*
 * Keeps parameters of every type as floats in `values`: integers are converted, bools and triggers
 * are 1 or 0, and the typed accessors all go through GetFloat and SetFloat. An unknown name reads
 * as 0 and ignores writes.
 */
#include <cmath>

#include "animation/Animator.h"
#include "math/Mathf.h"
#include "scene/Log.h"
#include "scene/SceneObject.h"

void Animator::WarnMissing(const std::string& name) const {
    // The insert fails for a name already in the set, so each missing name is logged once.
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
    // `values` can be shorter than the parameter list before a sync; the default stands in.
    return i < static_cast<int>(values.size()) ? values[i] : controller->parameters()[i].defaultValue;
}

void Animator::SetFloat(const std::string& name, float value) {
    int i = ParameterOrWarn(name);
    if (i < 0) return;
    // Synced before the write, since `values` may not yet reach index `i`.
    SyncWithController();
    values[i] = value;
}

int Animator::GetInteger(const std::string& name) const {
    // Rounds to nearest, halves away from zero: 2.5 gives 3.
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
    // Layer 0 is refused because the base layer counts fully.
    if (layer > 0 && layer < layerCount()) layerWeights[layer] = Mathf::Clamp01(weight);
}
