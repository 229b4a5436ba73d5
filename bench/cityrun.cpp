// Dizor runs 800 m north along the street through the origin, headless, held on the move stick.
// Every 200 m it prints the median and the longest frame of that stretch, the scene's component
// count and the process's resident memory, then how the last stretch compares with the first:
// what the city shows behind him must be given back, so both ratios stay near 1. The first ten
// seconds standing are timed the same way. For each stretch it also counts the frames over 2 ms
// and names the three seams or systems that took most of its longest frame, and at the end the mean
// cost of each seam or system per stretch, to show which one grows.
//
// The spawner is on, and the enemies it sends would mob him and stop him long before 800 m, or
// kill him. So he runs as a player in a hurry would: his blows drop whatever stands within reach
// (by the enemies' own damage, so rag dolls, coins and the spawner's refills all happen), and the
// grace that follows a hit on him never runs out, so their blows do not stop him.
#include <algorithm>
#include <chrono>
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
#include "game/player/DizorController.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/FrameProfile.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr float kStretch = 200.0f;
constexpr int kStretches = 4;
// Enough frames for 800 m at a walk; the run stops early when he gets there.
constexpr int kMaxFrames = 60 * 60 * 10;

constexpr double kLongFrameMs = 2.0;
constexpr float kReach = 2.5f;
constexpr int kStandingFrames = 600;

struct Mark {
    double medianMs = 0.0;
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
    double longestMs = -1.0;
    std::string longestSplit;
    std::map<std::string, double> totalsAtStart;

    void Add(double ms, const FrameProfile& profile) {
        frameMs.push_back(ms);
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

double TimedStep(FrameLoop& loop, Scene& scene) {
    auto begin = std::chrono::steady_clock::now();
    loop.Step(scene, kDt);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void PrintMark(const char* what, const Mark& m) {
    std::printf("%8s %8d %12.3f %12.3f %8d %12zu %8zu %14.1f   %s\n", what, m.frames, m.medianMs, m.longestMs,
                m.longFrames, m.components, m.enemies, m.residentMiB, m.longestSplit.c_str());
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
    const float startZ = dizor->transform().position().z;
    std::printf("components at start %zu, resident %.1f MiB\n", scene.ComponentCount(), ResidentMiB());
    FrameProfile profile;
    loop.SetProfile(&profile);
    Stretch stretch;
    for (int frame = 0; frame < kStandingFrames; ++frame)
        stretch.Add(TimedStep(loop, scene), profile);
    const Mark standing = Summarize(stretch, scene, profile);
    std::vector<Mark> marks;
    int kills = 0;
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
        stretch.Add(TimedStep(loop, scene), profile);
        float run = dizor->transform().position().z - startZ;
        if (run >= kStretch * static_cast<float>(marks.size() + 1))
            marks.push_back(Summarize(stretch, scene, profile));
    }
    if (static_cast<int>(marks.size()) < kStretches) {
        Vec3 p = dizor->transform().position();
        std::fprintf(stderr, "cityrun: Dizor stopped at (%.1f, %.1f, %.1f) before 800 m\n", p.x, p.y, p.z);
        return 1;
    }
    std::printf("%8s %8s %12s %12s %8s %12s %8s %14s   %s\n", "metres", "frames", "median ms", "longest ms",
                "> 2 ms", "components", "enemies", "resident MiB", "longest frame's top three (ms)");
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
    std::printf("\nratios, last 200 m / first 200 m (this run):\n");
    std::printf("  median frame      %.3f\n", first.medianMs > 0 ? last.medianMs / first.medianMs : 0.0);
    std::printf("  components        %.3f\n", first.components ? static_cast<double>(last.components) /
                                                                     static_cast<double>(first.components)
                                                               : 0.0);
    std::printf("  resident memory   %.3f\n",
                first.residentMiB > 0 ? last.residentMiB / first.residentMiB : 0.0);
    SceneManager::Unload();
    return 0;
}
