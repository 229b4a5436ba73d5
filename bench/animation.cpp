// What the enemies' shared walk saves: one animated model baked once per frame for every enemy that
// shows it, against each of thirty enemies animating and skinning its own model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CpuTimeReporter.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "animation/SkinnedMeshRenderer.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// These sizes fix the work: one model skins 2000 vertices over 20 bones, and the crowd skins 30 x
// 2000 = 60000 vertices a frame.
constexpr int kBones = 20;
constexpr int kVertices = 2000;
constexpr int kCrowd = 30;

// A chain of bones that sways, as a walk does to a spine, arms and legs.
std::shared_ptr<AnimatorController> WalkController() {
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    for (int b = 0; b < kBones; ++b) {
        // Model gives its bones the same "Bone" + number names, so the two places must change
        // together for the keys to find their bones.
        std::string bone = "Bone" + std::to_string(b);
        // Nine keys, at 0, 1/8 up to 1. The sine covers a full turn, so the first and last keys
        // hold the same pose and a repeat has no jump.
        for (int k = 0; k <= 8; ++k) {
            float t = k / 8.0f;
            // Each bone runs 0.3 rad ahead of the one before, which makes the chain ripple instead
            // of tilting as one piece.
            float swing = 20.0f * std::sin(t * 2.0f * Mathf::PI + b * 0.3f);
            walk->AddRotationKey(bone, t, Quat::Euler(swing, 0, swing * 0.5f));
            walk->AddPositionKey(bone, t, Vec3(0, 0.1f, 0.02f * swing / 20.0f));
        }
    }
    auto c = std::make_shared<AnimatorController>("walker");
    c->AddLayer("Base").AddState("Walk", walk);
    return c;
}

std::shared_ptr<Mesh> BodyMesh() {
    auto mesh = std::make_shared<Mesh>();
    for (int v = 0; v < kVertices; ++v) {
        // Integer division gives each bone 100 consecutive vertices: 0 to 99 go to bone 0, and
        // 1999 * 20 / 2000 gives 19, the last index.
        int bone = v * kBones / kVertices;
        float a = v * 0.37f;
        mesh->vertices.push_back(
            {0.05f * std::cos(a), 0.1f * bone + 0.1f * (v % 7) / 7.0f, 0.05f * std::sin(a)});
        mesh->normals.push_back(Vec3(std::cos(a), 0, std::sin(a)));
        mesh->uvs.push_back({a, 0});
        // Bone 0 has none above it and names itself twice, so its weights 0.7 and 0.3 still add up
        // to 1.
        uint16_t parent = static_cast<uint16_t>(bone > 0 ? bone - 1 : 0);
        mesh->boneIndices.push_back({static_cast<uint16_t>(bone), parent, 0, 0});
        mesh->boneWeights.push_back({0.7f, 0.3f, 0, 0});
    }
    // Each triangle reuses two vertices of the one before: 1998 triangles, 5994 indices.
    for (uint32_t i = 0; i + 2 < kVertices; ++i) {
        mesh->indices.push_back(i);
        mesh->indices.push_back(i + 1);
        mesh->indices.push_back(i + 2);
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Builds a root holding both the renderer and the Animator, over a chain where each bone is the
// child of the last. Callers reach the root through the returned renderer to add their own
// component.
SkinnedMeshRenderer& Model(Scene& scene, const std::shared_ptr<AnimatorController>& controller,
                           const std::shared_ptr<Mesh>& mesh, const Vec3& at) {
    SceneObject& root = scene.CreateObject("Model");
    root.transform().SetPosition(at);
    SkinnedMeshRenderer& skin = root.AddComponent<SkinnedMeshRenderer>();
    Transform* parent = &root.transform();
    for (int b = 0; b < kBones; ++b) {
        SceneObject& bone = parent->sceneObject().CreateChild("Bone" + std::to_string(b));
        bone.transform().SetLocalPosition({0, 0.1f, 0});
        skin.bones.push_back(Ref<SceneObject>(bone));
        parent = &bone.transform();
    }
    skin.sharedMesh = mesh;
    // Bind poses are taken from the bones as they stand, so this comes after the whole chain is
    // built and before a frame moves it.
    skin.ComputeBindPoses();
    root.AddComponent<Animator>(controller);
    return skin;
}

// Bakes inside the frame step, so the cost falls in the measured time. Both pointers are borrowed
// and must be set before the first step, as neither is checked.
struct Baker : Component {
    SkinnedMeshRenderer* skin = nullptr;
    Mesh* target = nullptr;
    void LateUpdate() override { skin->BakeMesh(*target); }
};

struct OwnSkin : Component {
    SkinnedMeshRenderer* skin = nullptr;
    bool cpu = true;
    void LateUpdate() override {
        // DoNotOptimize keeps the compiler from treating the skinned vertices as unused.
        if (cpu)
            benchmark::DoNotOptimize(skin->SkinnedMesh().vertices.data());
        else
            skin->PrepareForDraw();
    }
};

// The scene holds the one animated model and nothing that shows the baked mesh, so the figure is
// the cost of animating and baking alone.
void BM_OneSharedBakePerFrame(benchmark::State& state) {
    Scene scene;
    auto controller = WalkController();
    auto mesh = BodyMesh();
    Mesh shared;
    SkinnedMeshRenderer& skin = Model(scene, controller, mesh, Vec3::zero());
    Baker& baker = skin.sceneObject().AddComponent<Baker>();
    baker.skin = &skin;
    baker.target = &shared;
    FrameLoop loop;
    for (auto _ : state)
        loop.Step(scene, 1.0f / 60.0f);
    state.counters["vertices"] = static_cast<double>(shared.VertexCount());
}
BENCHMARK(BM_OneSharedBakePerFrame)->Unit(benchmark::kMicrosecond);

// The models share one controller and one source mesh, but each has its own bones, Animator and
// renderer, so the per-model work is done thirty times.
void Crowd(benchmark::State& state, bool cpu) {
    Scene scene;
    auto controller = WalkController();
    auto mesh = BodyMesh();
    for (int i = 0; i < kCrowd; ++i) {
        SkinnedMeshRenderer& skin = Model(scene, controller, mesh, Vec3(i * 2.0f, 0, 0));
        OwnSkin& own = skin.sceneObject().AddComponent<OwnSkin>();
        own.skin = &skin;
        own.cpu = cpu;
    }
    FrameLoop loop;
    for (auto _ : state)
        loop.Step(scene, 1.0f / 60.0f);
    state.counters["models"] = kCrowd;
}

void BM_ThirtyAnimatedAndSkinnedOneByOne(benchmark::State& state) {
    Crowd(state, true);
}
BENCHMARK(BM_ThirtyAnimatedAndSkinnedOneByOne)->Unit(benchmark::kMicrosecond);

// The same crowd with skinning left to the GPU: the CPU still animates thirty skeletons.
void BM_ThirtyAnimatedGpuPalettes(benchmark::State& state) {
    Crowd(state, false);
}
BENCHMARK(BM_ThirtyAnimatedGpuPalettes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must equal the registered ones exactly. If a filter leaves either benchmark out,
    // its line is not printed. All three report in microseconds, so 3000 over 150 prints as 20.0x.
    reporter.PrintRatio("thirty animated and skinned one by one / one shared bake",
                        "BM_ThirtyAnimatedAndSkinnedOneByOne", "BM_OneSharedBakePerFrame", "%.1fx");
    reporter.PrintRatio("thirty animated with GPU palettes / one shared bake", "BM_ThirtyAnimatedGpuPalettes",
                        "BM_OneSharedBakePerFrame", "%.1fx");
    benchmark::Shutdown();
    return 0;
}
