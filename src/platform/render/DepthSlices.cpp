/*
 * Divides a camera's depth range into slices of equal far/near ratio and measures how far a box
 * reaches along the view direction.
 */
#include "render/DepthSlices.h"

#include <algorithm>
#include <cmath>

namespace DepthSlices {

std::vector<DepthSlice> Split(float nearZ, float farZ) {
    // Written as negations so that NaN also ends here, before the division and the logarithm.
    if (!(nearZ > 0.0f) || !(farZ > nearZ)) return {{nearZ, farZ, 0.0f, 1.0f}};
    const float ratio = farZ / nearZ;
    const int count = std::max(1, static_cast<int>(std::ceil(std::log(ratio) / std::log(kMaxRatio))));
    std::vector<DepthSlice> slices;
    slices.reserve(static_cast<size_t>(count));
    // For 0.3 to 4000 the ratio is about 13333 and count is 2: first comes 34.3 to 4000 in depths
    // 0.5 to 1, then 0.3 to 34.6 in 0 to 0.5.
    for (int i = count - 1; i >= 0; --i) {
        const float share = 1.0f / static_cast<float>(count);
        const float from = i == 0 ? nearZ : nearZ * std::pow(ratio, static_cast<float>(i) / count);
        const float to = i == count - 1 ? farZ : nearZ * std::pow(ratio, static_cast<float>(i + 1) / count);
        slices.push_back({i == 0 ? from : from * (1.0f - kOverlap), to, share * static_cast<float>(i),
                          i == count - 1 ? 1.0f : share * static_cast<float>(i + 1)});
    }
    return slices;
}

void DepthSpan(const Bounds& box, const Vec3& eye, const Vec3& forward, float& nearest, float& farthest) {
    const float centre = Vec3::Dot(box.center - eye, forward);
    // The box's half size projected onto forward, so every corner lies within centre ± reach.
    const float reach = std::fabs(forward.x) * box.extents.x + std::fabs(forward.y) * box.extents.y +
                        std::fabs(forward.z) * box.extents.z;
    nearest = centre - reach;
    farthest = centre + reach;
}

}  // namespace DepthSlices
