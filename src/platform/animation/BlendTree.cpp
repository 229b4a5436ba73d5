/*
 * Turns one or two parameter values into a weight for each child clip. Make1D or Make2D sets the
 * type and Add appends children; Weights then sizes and zeroes the output and passes it to the
 * method for that type.
 */
#include "animation/BlendTree.h"

#include <algorithm>
#include <numeric>

BlendTree BlendTree::Make1D(std::string parameter) {
    BlendTree t;
    t.type = BlendTreeType::Simple1D;
    t.blendParameter = std::move(parameter);
    return t;
}

BlendTree BlendTree::Make2D(std::string parameterX, std::string parameterY) {
    BlendTree t;
    t.type = BlendTreeType::FreeformCartesian2D;
    t.blendParameter = std::move(parameterX);
    t.blendParameterY = std::move(parameterY);
    return t;
}

BlendTree& BlendTree::Add(std::shared_ptr<const AnimationClip> clip, float threshold) {
    // The threshold doubles as the x position, so the child also has a place on the plane.
    children.push_back(Child{std::move(clip), threshold, Vec2(threshold, 0.0f)});
    return *this;
}

BlendTree& BlendTree::Add(std::shared_ptr<const AnimationClip> clip, const Vec2& position) {
    children.push_back(Child{std::move(clip), 0.0f, position});
    return *this;
}

void BlendTree::Weights(float x, float y, std::vector<float>& out) const {
    // Clears old contents too; the 1D path writes at most two entries and relies on the rest being
    // zero.
    out.assign(children.size(), 0.0f);
    if (children.empty()) return;
    if (type == BlendTreeType::Simple1D)
        Weights1D(x, out);
    else
        Weights2D(Vec2(x, y), out);
}

void BlendTree::Weights1D(float x, std::vector<float>& out) const {
    // Thresholds need not be added in order: walk the children sorted by threshold.
    std::vector<size_t> order(children.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so children with equal thresholds keep the order they were added in.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return children[a].threshold < children[b].threshold; });
    // Values beyond either end hold the outermost child at full weight.
    if (x <= children[order.front()].threshold) {
        out[order.front()] = 1.0f;
        return;
    }
    if (x >= children[order.back()].threshold) {
        out[order.back()] = 1.0f;
        return;
    }
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        float lo = children[order[i]].threshold, hi = children[order[i + 1]].threshold;
        if (x < lo || x > hi) continue;
        // Thresholds 2 and 6 with x = 3 give t = 0.25, so weights 0.75 and 0.25.
        float t = hi > lo ? (x - lo) / (hi - lo) : 0.0f;
        out[order[i]] = 1.0f - t;
        out[order[i + 1]] = t;
        return;
    }
}

// Gradient-band interpolation: each child's influence falls off linearly toward every other child,
// so a child's own position gives it the whole weight and the plane between them blends smoothly.
void BlendTree::Weights2D(const Vec2& p, std::vector<float>& out) const {
    float total = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 pi = children[i].position;
        float w = 1.0f;
        for (size_t j = 0; j < children.size(); ++j) {
            if (i == j) continue;
            Vec2 edge = children[j].position - pi;
            float sq = Vec2::Dot(edge, edge);
            // Children at the same spot would divide by zero; skipped, they end up with equal
            // weights.
            if (sq <= 1e-12f) continue;
            // The smallest result over all the others counts. For children at (0, 0) and (4, 0)
            // and p = (1, 0), the first gets 1 - 4/16 = 0.75 and the second 1 - 12/16 = 0.25.
            w = std::min(w, 1.0f - Vec2::Dot(p - pi, edge) / sq);
        }
        out[i] = std::max(w, 0.0f);
        total += out[i];
    }
    if (total <= 0.0f) {
        // Outside every band (far past the outermost children): take the nearest child.
        size_t best = 0;
        for (size_t i = 1; i < children.size(); ++i)
            if (Vec2::Distance(p, children[i].position) < Vec2::Distance(p, children[best].position))
                best = i;
        out[best] = 1.0f;
        return;
    }
    // Three or more children need not sum to 1 by themselves, hence the division.
    for (float& w : out)
        w /= total;
}
