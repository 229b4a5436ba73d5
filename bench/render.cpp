// Frames per second of the software renderer (Mesa llvmpipe through EGL surfaceless) at 1280x720:
// the demo scene with and without shadows, and 5,000 boxes drawn instanced against one by one.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "content/DemoScene.h"
#include "render/Camera.h"
#include "render/HeadlessGlContext.h"
#include "render/Light.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "scene/FrameLoop.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "scene/Transform.h"

namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The lambda runs once, on the first call, so every run shares one context that lives until the
// process exits. A failed creation is remembered as null too: the error is printed once and each
// later run is skipped.
HeadlessGlContext* Gl() {
    static std::unique_ptr<HeadlessGlContext> gl = [] {
        std::string error;
        auto ctx = HeadlessGlContext::Create(kWidth, kHeight, error);
        if (!ctx) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return ctx;
    }();
    return gl.get();
}

void DrawFrames(benchmark::State& state, Scene& scene) {
    if (!Gl()) {
        state.SkipWithError("no GL driver");
        return;
    }
    Screen::width = kWidth;
    Screen::height = kHeight;
    scene.GetSystem<RenderSystem>();
    FrameLoop loop;
    loop.SetRendering(true);
    // Three untimed frames keep first-draw work out of the measurement.
    for (int i = 0; i < 3; ++i)
        loop.Step(scene, 1.0f / 60.0f);
    // Waits for the warm-up's GL work, which would otherwise be charged to the first timed frame.
    glFinish();
    for (auto _ : state) {
        loop.Step(scene, 1.0f / 60.0f);
        // GL calls may return before the drawing is done; without this wait an iteration could
        // time little more than their submission.
        glFinish();
    }
    // kIsRate divides the count by the elapsed time: 120 iterations in 2 seconds give 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = scene.GetSystem<RenderSystem>().LastStats().drawCalls;
}

void DemoFrame(benchmark::State& state) {
    Scene scene("Demo");
    BuildDemoScene(scene);
    scene.FinishLoading();
    // The setting is static and outlasts this scene, so Boxes resets it before drawing.
    if (state.range(0) == 0) RenderSettings::shadows = ShadowQuality::Disable;
    DrawFrames(state, scene);
}

void Boxes(benchmark::State& state) {
    Scene scene("Boxes");
    SceneObject& cam = scene.CreateObject("Camera");
    cam.transform().SetPosition({0, 90, -60});
    cam.transform().LookAt({0, 0, 40});
    cam.AddComponent<Camera>().farClipPlane = 400.0f;
    scene.CreateObject("Sun").AddComponent<Light>().transform().SetRotation(Quat::Euler(50, 30, 0));
    auto mesh = MeshBuilder().Box({1, 1, 1}, Color::Hex(0xD98C6A)).Build();
    auto material = Material::Create(Color::white());
    // Rows of 100, 50 deep: box 250 lands at x = 50 * 1.6 - 80 = 0, z = 2 * 1.6 = 3.2. All share
    // one mesh and one material.
    for (int i = 0; i < 5000; ++i) {
        SceneObject& box = scene.CreateObject("Box");
        box.AddComponent<MeshRenderer>(mesh, material);
        box.transform().SetPosition({(i % 100) * 1.6f - 80.0f, 0.5f, (i / 100) * 1.6f});
    }
    RenderSettings::Reset();
    RenderSystem::SetInstancing(state.range(0) == 1);
    DrawFrames(state, scene);
    // The switch is static as well, so it is put back on for whatever runs next.
    RenderSystem::SetInstancing(true);
}

// Prints the ratios between the runs once they have all been measured.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Ratio("demo frame, shadows on / off (time)", "DemoFrame/shadows:1", "DemoFrame/shadows:0");
        Ratio("5000 boxes, single draws / instanced (time)", "Boxes/instanced:0", "Boxes/instanced:1");
    }

private:
    // Prints a over b, so 30 ms against 20 ms gives 1.50x. A run filtered out or without a time
    // yields 0 and its line is left out.
    void Ratio(const char* label, const std::string& a, const std::string& b) {
        auto fa = Find(a), fb = Find(b);
        if (fa > 0 && fb > 0) std::printf("%-48s %.2fx\n", label, fa / fb);
    }
    // Matches by prefix because UseRealTime appends "/real_time" to the registered name.
    double Find(const std::string& prefix) const {
        for (const auto& [name, t] : seconds)
            if (name.rfind(prefix, 0) == 0) return t;
        return 0.0;
    }
    std::map<std::string, double> seconds;
};
}  // namespace

// ArgName and Arg form the "shadows:1" part of the name that Finalize looks up; change them
// together.
BENCHMARK(DemoFrame)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Boxes)->ArgName("instanced")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
