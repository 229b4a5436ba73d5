/*
 * Turns pose functions and key poses into animation clips. Sampled evaluates a function of the
 * phase at even steps, and Keyed runs a spline through key poses; both write through
 * HumanoidPose::Key. Bump and Periodic supply curves for such phase functions, and
 * SteadyRootMotion replaces a clip's travel.
 */
#include "content/humanoid/HumanoidClipTools.h"

#include <algorithm>

#include "animation/AnimationClip.h"

namespace HumanoidClipTools {
float Bump(float phase, float c, float w) {
    float d = phase - c;
    // Takes the shorter way round the cycle: phase 0.95 against c 0.1 gives 0.85, which becomes
    // -0.15.
    d -= std::round(d);
    return std::exp(-(d * d) / (w * w));
}

float Periodic(float phase, const Keys& keys) {
    if (keys.empty()) return 0.0f;
    phase -= std::floor(phase);
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& a = keys[i];
        const auto& b =
            i + 1 < keys.size() ? keys[i + 1] : std::make_pair(keys[0].first + 1.0f, keys[0].second);
        // A phase before the first key belongs to the wrapped segment: with keys at 0.2 and 0.8,
        // phase 0.1 is read as 1.1 between 0.8 and 1.2, so t is 0.75 before easing.
        float p = phase < keys[0].first ? phase + 1.0f : phase;
        if (p < a.first || p > b.first) continue;
        float t = b.first > a.first ? (p - a.first) / (b.first - a.first) : 0.0f;
        t = t * t * (3.0f - 2.0f * t);
        return a.second + (b.second - a.second) * t;
    }
    return keys.back().second;
}

std::shared_ptr<AnimationClip> Sampled(const std::string& name, float length, bool loop, int samples,
                                       const std::function<HumanoidPose(float)>& pose) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    for (int i = 0; i <= samples; ++i) {
        const float phase = static_cast<float>(i) / static_cast<float>(samples);
        // A looping clip ends on the very pose it began with, so rounding in the phase leaves no
        // jump at the seam.
        pose(loop && i == samples ? 0.0f : phase).Key(*clip, phase * length);
    }
    return clip;
}

std::shared_ptr<AnimationClip> Keyed(const std::string& name, bool loop, const PoseKeys& keys) {
    const float length = keys.back().first;
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    const int n = static_cast<int>(keys.size());
    auto at = [&](int i) -> const HumanoidPose& {
        // In a loop the last key only marks the end time and its pose is not read: of five keys,
        // at(4) is keys[0] and at(-1) is keys[3]. This needs at least two keys.
        if (loop) return keys[((i % (n - 1)) + (n - 1)) % (n - 1)].second;
        return keys[std::clamp(i, 0, n - 1)].second;
    };
    const int samples = std::max(2, static_cast<int>(std::ceil(length * 30.0f)));
    for (int s = 0; s <= samples; ++s) {
        const float time = length * static_cast<float>(s) / static_cast<float>(samples);
        int seg = 0;
        while (seg + 2 < n && keys[seg + 1].first <= time)
            ++seg;
        const float t0 = keys[seg].first, t1 = keys[seg + 1].first;
        const float u = t1 > t0 ? std::clamp((time - t0) / (t1 - t0), 0.0f, 1.0f) : 0.0f;
        const HumanoidPose &p0 = at(seg - 1), &p1 = at(seg), &p2 = at(seg + 1), &p3 = at(seg + 2);
        HumanoidPose p(*p1.rig);
        for (size_t b = 0; b < p.turn.size(); ++b)
            p.turn[b] = Vec3::CatmullRom(p0.turn[b], p1.turn[b], p2.turn[b], p3.turn[b], u);
        p.root = Vec3::CatmullRom(p0.root, p1.root, p2.root, p3.root, u);
        p.Key(*clip, time);
    }
    return clip;
}

void SteadyRootMotion(AnimationClip& clip, const Vec3& velocity) {
    clip.rootMotion.positions.clear();
    clip.rootMotion.positions.push_back({0.0f, Vec3::zero()});
    clip.rootMotion.positions.push_back({clip.length, velocity * clip.length});
}
}  // namespace HumanoidClipTools
