/*
 * Keeps the parameter list and its name index in step and looks layers up by name; a parameter's
 * index never changes once given, so animators can keep their values in an array of the same
 * order.
 */
#include "animation/AnimatorController.h"

void AnimatorController::AddParameter(const std::string& parameter, AnimatorControllerParameterType type,
                                      float defaultValue) {
    auto it = parameterIndex.find(parameter);
    if (it != parameterIndex.end()) {
        // Overwriting in place keeps the index, but animators that already copied the old default
        // keep their value.
        params[it->second].type = type;
        params[it->second].defaultValue = defaultValue;
        return;
    }
    parameterIndex.emplace(parameter, static_cast<int>(params.size()));
    params.push_back(AnimatorControllerParameter{parameter, type, defaultValue});
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
    // Each layer is allocated on its own, so the returned reference stays valid when more layers
    // are added.
    layers.push_back(std::make_unique<AnimatorControllerLayer>(std::move(layerName)));
    return *layers.back();
}

int AnimatorController::ParameterIndex(const std::string& parameter) const {
    auto it = parameterIndex.find(parameter);
    return it == parameterIndex.end() ? -1 : it->second;
}

int AnimatorController::LayerIndex(const std::string& layerName) const {
    // Layer names may repeat; the lowest layer of that name wins.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i]->name == layerName) return static_cast<int>(i);
    return -1;
}
