#pragma once

#include <vector>

#include "math/Mat4.h"
#include "render/InstanceBatches.h"

class Camera;
class Renderer;
struct RenderStats;

// What one depth slice of a camera's view draws.
struct SliceDraw {
    Mat4 viewProjection;
    float depthMin = 0.0f, depthMax = 1.0f;
    std::vector<Batch> opaque, transparent;
};

// The renderers one camera sees, culled against its view, and their batches per depth slice:
// a renderer whose bounds reach into a slice is drawn in it (clipped to it by the slice's
// projection), so one that crosses a boundary is drawn in both.
class CameraView {
public:
    // Culls `renderers` for `cam`, marks the seen ones visible and counts them in `stats`.
    void Collect(const Camera& cam, const std::vector<Renderer*>& renderers, RenderStats& stats);
    // Gathers the seen renderers' batches slice by slice, farthest slice first, into `batches`
    // (cleared first and uploaded).
    std::vector<SliceDraw> Slices(const Camera& cam, InstanceBatches& batches) const;

private:
    struct InView {
        const Renderer* renderer = nullptr;
        float nearest = 0.0f;
        float farthest = 0.0f;
        float sqrDistance = 0.0f;
    };
    static std::vector<const Renderer*> Within(const std::vector<InView>& list, float nearZ, float farZ);

    std::vector<InView> opaque, transparent;
};
