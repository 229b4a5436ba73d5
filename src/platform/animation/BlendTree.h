#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationClip.h"
#include "math/Vec2.h"

enum class BlendTreeType { Simple1D, FreeformCartesian2D };

// Clips mixed by one float parameter (by thresholds) or two (by positions on a plane).
class BlendTree {
public:
    struct Child {
        std::shared_ptr<const AnimationClip> clip;
        float threshold = 0.0f;
        Vec2 position;
    };

    BlendTreeType type = BlendTreeType::Simple1D;
    std::string blendParameter;
    std::string blendParameterY;
    std::vector<Child> children;

    static BlendTree Make1D(std::string parameter);
    static BlendTree Make2D(std::string parameterX, std::string parameterY);
    BlendTree& Add(std::shared_ptr<const AnimationClip> clip, float threshold);
    BlendTree& Add(std::shared_ptr<const AnimationClip> clip, const Vec2& position);

    // One weight per child, summing to 1 (all zero only without children).
    void Weights(float x, float y, std::vector<float>& out) const;

private:
    void Weights1D(float x, std::vector<float>& out) const;
    void Weights2D(const Vec2& p, std::vector<float>& out) const;
};
