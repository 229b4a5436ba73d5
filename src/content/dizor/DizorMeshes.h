#pragma once

#include <memory>
#include <vector>

class Mesh;

// Dizor's body as rigid pieces, one per bone, each in its bone's own space. The animated body skins
// them into one mesh (every vertex wholly on its bone); the rag doll hangs each under its bone.
namespace DizorMeshes {
struct Part {
    int bone = 0;
    std::shared_ptr<Mesh> mesh;
};

const std::vector<Part>& Parts();
// All parts in one mesh in the space of Dizor's object at rest, with bone indices into
// DizorSkeleton::Bones() and bind poses for that rest pose.
std::shared_ptr<Mesh> SkinnedBody();
}  // namespace DizorMeshes
