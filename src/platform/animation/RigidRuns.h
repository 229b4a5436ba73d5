#pragma once

#include <cstdint>
#include <vector>

class Mesh;

// The stretches of a skinned mesh's vertices that follow one bone with their whole weight. A
// low-poly body is mostly rigid parts laid out one after another, so skinning it is a few
// stretches each moved by one matrix, rather than a blend of up to four per vertex.
class RigidRuns {
public:
    struct Run {
        uint32_t begin = 0;
        uint32_t end = 0;
        // The bone of every vertex in the run, or -1 for vertices that blend bones.
        int bone = -1;
    };

    // The runs of `mesh`, found again only when it is another mesh or has changed.
    const std::vector<Run>& Of(const Mesh& mesh);

private:
    std::vector<Run> runs;
    const Mesh* from = nullptr;
    uint64_t version = 0;
};
