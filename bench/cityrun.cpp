// Dizor runs 700 m north along the street through the origin and back, headless, held on the move
// stick, the camera turned round at the far end. Every 200 m it prints the
// median and the longest frame of that stretch, the scene's component count and the process's
// resident memory, then how the last stretch compares with the first: both cross the same ground
// at the same distance from the centre, so they meet the same city and the same kinds of enemy,
// and what the run showed in between must have been given back for both ratios to stay near 1.
// Medians are given by the wall clock and by the frame thread's processor time, which a busy
// machine disturbs less. The first ten seconds standing are timed the same way. For each stretch it also counts the frames over 2 ms
// and names the three seams or systems that took most of its longest frame, and at the end the mean
// cost of each seam or system per stretch, to show which one grows.
//
// The spawner is on, and the enemies it sends would mob him and stop him long before 800 m, or
// kill him. So he runs as a player in a hurry would: his blows drop whatever stands within reach
// (by the enemies' own damage, so rag dolls, coins and the spawner's refills all happen), and the
// grace that follows a hit on him never runs out, so their blows do not stop him.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "MainSceneBench.h"
#include "game/dev/LiveCounts.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/input/InputProxy.h"
#include "game/core/TransformExtension.h"
#include "game/player/CameraScript.h"
#include "game/player/DizorController.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/FrameProfile.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr float kStretch = 200.0f;
constexpr float kOut = 700.0f;
constexpr int kStretches = 7;
// Enough frames for the way out and back at a walk; the run stops when he is back.
constexpr int kMaxFrames = 60 * 60 * 15;

constexpr double kLongFrameMs = 2.0;
constexpr float kReach = 2.5f;
constexpr int kStandingFrames = 600;

struct Mark {
    double medianMs = 0.0;
    double medianCpuMs = 0.0;
    double longestMs = 0.0;
    size_t components = 0;
    size_t enemies = 0;
    double residentMiB = 0.0;
    int frames = 0;
    int longFrames = 0;
    std::string longestSplit;
    // Mean milliseconds per frame of each seam or system over the stretch.
    std::map<std::string, double> meanMs;
};

// The stretch's frames and, for its longest, where that frame's time went.
struct Stretch {
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
    double longestMs = -1.0;
    std::string longestSplit;
    std::map<std::string, double> totalsAtStart;

    void Add(double ms, double cpu, const FrameProfile& profile) {
        frameMs.push_back(ms);
        cpuMs.push_back(cpu);
        if (ms <= longestMs) return;
        longestMs = ms;
        std::vector<FrameProfile::Entry> parts = profile.Entries();
        std::sort(parts.begin(), parts.end(),
                  [](const auto& a, const auto& b) { return a.lastMs > b.lastMs; });
        longestSplit.clear();
        for (size_t i = 0; i < std::min<size_t>(3, parts.size()); ++i) {
            char part[160];
            std::snprintf(part, sizeof part, "%s%s %.2f", i ? ", " : "",
                          FrameProfile::Readable(parts[i].label).c_str(), parts[i].lastMs);
            longestSplit += part;
        }
    }
};

double ResidentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    long size = 0, resident = 0;
    int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::map<std::string, double> Totals(const FrameProfile& profile) {
    std::map<std::string, double> totals;
    for (const FrameProfile::Entry& e : profile.Entries()) totals[FrameProfile::Readable(e.label)] += e.totalMs;
    return totals;
}

Mark Summarize(Stretch& stretch, const Scene& scene, const FrameProfile& profile) {
    Mark m;
    std::vector<double>& frameMs = stretch.frameMs;
    m.frames = static_cast<int>(frameMs.size());
    if (frameMs.empty()) return m;
    const std::map<std::string, double> totals = Totals(profile);
    for (const auto& [label, total] : totals)
        m.meanMs[label] = (total - stretch.totalsAtStart[label]) / static_cast<double>(m.frames);
    std::sort(frameMs.begin(), frameMs.end());
    m.medianMs = frameMs[frameMs.size() / 2];
    std::sort(stretch.cpuMs.begin(), stretch.cpuMs.end());
    m.medianCpuMs = stretch.cpuMs[stretch.cpuMs.size() / 2];
    m.longestMs = frameMs.back();
    m.longFrames =
        static_cast<int>(frameMs.end() - std::upper_bound(frameMs.begin(), frameMs.end(), kLongFrameMs));
    m.longestSplit = stretch.longestSplit;
    m.components = scene.ComponentCount();
    m.enemies = LiveCounts::Of(scene).count[LiveCounts::Enemies];
    m.residentMiB = ResidentMiB();
    stretch = Stretch();
    stretch.totalsAtStart = totals;
    return m;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One frame; returns its wall-clock milliseconds and leaves its processor milliseconds in `cpu`.
double TimedStep(FrameLoop& loop, Scene& scene, double& cpu) {
    const double cpuBegin = ThreadCpuMs();
    auto begin = std::chrono::steady_clock::now();
    loop.Step(scene, kDt);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    cpu = ThreadCpuMs() - cpuBegin;
    return ms;
}

void PrintMark(const char* what, const Mark& m) {
    std::printf("%8s %8d %12.3f %10.3f %12.3f %8d %12zu %8zu %14.1f   %s\n", what, m.frames, m.medianMs,
                m.medianCpuMs, m.longestMs, m.longFrames, m.components, m.enemies, m.residentMiB,
                m.longestSplit.c_str());
}
}  // namespace

int main() {
    Scene& scene = bench::LoadMainScene(false);
    FrameLoop loop;
    InputProxy* input = InputProxy::Ins(scene);
    DizorController* dizor = DizorController::Ins(scene);
    if (!input || !input->moveInput || !dizor) {
        std::fprintf(stderr, "cityrun: the main scene has no Dizor or no move stick\n");
        return 1;
    }
    CameraScript* rig = CameraScript::Ins(scene);
    if (!rig) {
        std::fprintf(stderr, "cityrun: the main scene has no camera rig to turn him round\n");
        return 1;
    }
    std::printf("components at start %zu, resident %.1f MiB\n", scene.ComponentCount(), ResidentMiB());
    FrameProfile profile;
    loop.SetProfile(&profile);
    Stretch stretch;
    double cpu = 0.0;
    for (int frame = 0; frame < kStandingFrames; ++frame) {
        const double ms = TimedStep(loop, scene, cpu);
        stretch.Add(ms, cpu, profile);
    }
    const Mark standing = Summarize(stretch, scene, profile);
    std::vector<Mark> marks;
    int kills = 0;
    float run = 0.0f;
    bool turned = false;
    Vec3 was = dizor->transform().position();
    for (int frame = 0; frame < kMaxFrames && static_cast<int>(marks.size()) < kStretches; ++frame) {
        input->moveInput->currentDir = Vec3(0, 0, 1);
        dizor->GotDamageElapsed = 0.0f;
        if (EnemyManager* enemies = EnemyManager::Ins(scene)) {
            for (auto& [id, enemy] : enemies->GetInDistanceEnmey(dizor->transform().position(), kReach, 99)) {
                if (!enemy || enemy->Dead) continue;
                enemy->GetDamage(1e9f);
                ++kills;
            }
        }
        const double ms = TimedStep(loop, scene, cpu);
        stretch.Add(ms, cpu, profile);
        const Vec3 now = dizor->transform().position();
        run += std::fabs(now.z - was.z);
        was = now;
        // Round to face due south, as a drag on the camera area would: the half-turn button's
        // eased turn ends a few degrees off, and he would cross the blocks instead of the street.
        if (!turned && run >= kOut) {
            TransformExtension::SetEulerAnglesY(rig->transform(), 180.0f);
            turned = true;
        }
        if (run >= kStretch * static_cast<float>(marks.size() + 1))
            marks.push_back(Summarize(stretch, scene, profile));
    }
    if (static_cast<int>(marks.size()) < kStretches) {
        std::fprintf(stderr, "cityrun: Dizor stopped at (%.1f, %.1f, %.1f) after %.0f m\n", was.x, was.y, was.z,
                     run);
        return 1;
    }
    std::printf("%8s %8s %12s %10s %12s %8s %12s %8s %14s   %s\n", "metres", "frames", "median ms", "cpu ms",
                "longest ms", "> 2 ms", "components", "enemies", "resident MiB", "longest frame's top three (ms)");
    PrintMark("standing", standing);
    std::vector<std::string> names;
    for (size_t i = 0; i < marks.size(); ++i) {
        char metres[16];
        std::snprintf(metres, sizeof metres, "%.0f", kStretch * static_cast<float>(i + 1));
        PrintMark(metres, marks[i]);
        names.emplace_back(metres);
    }
    std::printf("\nmean ms per frame of the seams and systems that take 0.005 ms or more:\n%-24s %9s", "", "standing");
    for (const std::string& name : names) std::printf(" %9s", name.c_str());
    std::printf("\n");
    for (const auto& [label, ms] : marks.front().meanMs) {
        double most = standing.meanMs.count(label) ? standing.meanMs.at(label) : 0.0;
        for (const Mark& m : marks) most = std::max(most, m.meanMs.count(label) ? m.meanMs.at(label) : 0.0);
        if (most < 0.005) continue;
        std::printf("%-24s %9.4f", label.c_str(), standing.meanMs.count(label) ? standing.meanMs.at(label) : 0.0);
        for (const Mark& m : marks) std::printf(" %9.4f", m.meanMs.count(label) ? m.meanMs.at(label) : 0.0);
        std::printf("\n");
    }
    const Mark &first = marks.front(), &last = marks.back();
    std::printf("\n%d enemies dropped on the way\n", kills);
    std::printf("\nratios, the last 200 m (back over the first) / the first 200 m (this run):\n");
    std::printf("  median frame      %.3f\n", first.medianMs > 0 ? last.medianMs / first.medianMs : 0.0);
    std::printf("  median cpu        %.3f\n", first.medianCpuMs > 0 ? last.medianCpuMs / first.medianCpuMs : 0.0);
    std::printf("  components        %.3f\n", first.components ? static_cast<double>(last.components) /
                                                                     static_cast<double>(first.components)
                                                               : 0.0);
    std::printf("  resident memory   %.3f\n",
                first.residentMiB > 0 ? last.residentMiB / first.residentMiB : 0.0);
    SceneManager::Unload();
    return 0;
}
