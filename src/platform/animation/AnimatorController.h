#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "animation/AnimatorControllerLayer.h"

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    // The starting value; bools and triggers use 0 and 1.
    float defaultValue = 0.0f;
};

// The shared recipe of an animator: its parameters and its layers of states. Many animators play
// one controller, each with its own parameter values and play heads.
class AnimatorController {
public:
    explicit AnimatorController(std::string controllerName = "Controller")
        : name(std::move(controllerName)) {}

    std::string name;
    std::vector<std::unique_ptr<AnimatorControllerLayer>> layers;

    // A second parameter of the same name replaces the first's type and default.
    void AddParameter(const std::string& parameter, AnimatorControllerParameterType type,
                      float defaultValue = 0.0f);
    void AddFloat(const std::string& p, float defaultValue = 0.0f) {
        AddParameter(p, AnimatorControllerParameterType::Float, defaultValue);
    }
    void AddInt(const std::string& p, int defaultValue = 0) {
        AddParameter(p, AnimatorControllerParameterType::Int, static_cast<float>(defaultValue));
    }
    void AddBool(const std::string& p, bool defaultValue = false) {
        AddParameter(p, AnimatorControllerParameterType::Bool, defaultValue ? 1.0f : 0.0f);
    }
    void AddTrigger(const std::string& p) { AddParameter(p, AnimatorControllerParameterType::Trigger); }

    AnimatorControllerLayer& AddLayer(std::string layerName);

    // -1 when there is none of that name.
    int ParameterIndex(const std::string& parameter) const;
    int LayerIndex(const std::string& layerName) const;
    const std::vector<AnimatorControllerParameter>& parameters() const { return params; }

private:
    std::vector<AnimatorControllerParameter> params;
    std::unordered_map<std::string, int> parameterIndex;
};
