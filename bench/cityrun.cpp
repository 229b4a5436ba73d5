// Dizor runs 700 m north along the street through the origin and back, headless, held on the move
// stick, the camera turned round at the far end. Every 200 m it prints the
// median and the longest frame of that stretch, the scene's component count and the process's
// resident memory, then how the last stretch compares with the first: both cross the same ground
// at the same distance from the centre, so they meet the same city and the same kinds of enemy,
// and what the run showed in between must have been given back for both ratios to stay near 1.
// Medians are given by the wall clock and by the frame thread's processor time, which a busy
// machine disturbs less. The first ten seconds standing are timed the same way; then he waits,
// untimed, for the spawner to fill its population before he sets off. The whole run is
// made five times, each from a fresh data folder (so every tile is built again); the table gives
// each stretch's median over the rounds and the ratio's median, so that a burst of load on a shared
// machine during one round's half-second stretch does not decide the figure. For each stretch it also counts
// the frames over 2 ms and names the three seams or systems that took most of its longest frame, and at the
// end the mean cost of each seam or system per stretch, to show which one grows.
//
// The spawner is on, and the enemies it sends would mob him and stop him long before 800 m, or
// kill him. So the grace that follows a hit on him never runs out, an enemy that stands in his way
// leaves as a culled one does, and at a steady pace, every four seconds, the nearest enemy dies by
// its own damage (rag doll, coins, the spawner's refill): every stretch holds the same fight, and
// the first and the last can be compared.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "MainSceneBench.h"
#include "game/core/TransformExtension.h"
#include "game/dev/LiveCounts.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/input/InputProxy.h"
#include "game/player/CameraScript.h"
#include "game/player/DizorController.h"
#include "navigation/NavMesh.h"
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
// One kill every four seconds, the nearest enemy within 30 m, whatever the stretch.
constexpr int kKillEvery = 240;
constexpr int kFillFrames = 60 * 60;
constexpr float kKillRange = 30.0f;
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
        // Its processor time beside the parts tells a frame that worked from one that waited.
        char cpuPart[48];
        std::snprintf(cpuPart, sizeof cpuPart, "cpu %.2f | ", cpu);
        longestSplit = cpuPart;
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
    for (const FrameProfile::Entry& e : profile.Entries())
        totals[FrameProfile::Readable(e.label)] += e.totalMs;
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
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    cpu = ThreadCpuMs() - cpuBegin;
    return ms;
}

void PrintMark(const char* what, const Mark& m) {
    std::printf("%8s %8d %12.3f %10.3f %12.3f %8d %12zu %8zu %14.1f   %s\n", what, m.frames, m.medianMs,
                m.medianCpuMs, m.longestMs, m.longFrames, m.components, m.enemies, m.residentMiB,
                m.longestSplit.c_str());
}
constexpr int kRounds = 5;

struct Round {
    Mark standing;
    std::vector<Mark> marks;
    int kills = 0;
    size_t startComponents = 0;
    double startMiB = 0.0;
    NavMeshStats nav;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One run out and back in a freshly loaded main scene; false (with the reason told) when he
// could not make it.
bool RunRound(Round& round) {
    bench::OwnDataFolder folder;
    Scene& scene = bench::LoadMainScene(false);
    FrameLoop loop;
    InputProxy* input = InputProxy::Ins(scene);
    DizorController* dizor = DizorController::Ins(scene);
    CameraScript* rig = CameraScript::Ins(scene);
    if (!input || !input->moveInput || !dizor || !rig) {
        std::fprintf(stderr, "cityrun: the main scene has no Dizor, move stick or camera rig\n");
        return false;
    }
    round.startComponents = scene.ComponentCount();
    round.startMiB = ResidentMiB();
    FrameProfile profile;
    loop.SetProfile(&profile);
    Stretch stretch;
    double cpu = 0.0;
    for (int frame = 0; frame < kStandingFrames; ++frame) {
        const double ms = TimedStep(loop, scene, cpu);
        stretch.Add(ms, cpu, profile);
    }
    round.standing = Summarize(stretch, scene, profile);
    // He sets off once the spawner has filled its population, so the first stretch meets as many
    // enemies as the last; these frames are not timed.
    EnemySpawner* spawner = EnemySpawner::Ins(scene);
    EnemyManager* population = EnemyManager::Ins(scene);
    for (int frame = 0;
         frame < kFillFrames && spawner && population && population->Count() < spawner->MaxEnemyAmount();
         ++frame)
        loop.Step(scene, kDt);
    stretch = Stretch();
    stretch.totalsAtStart = Totals(profile);
    std::vector<Mark>& marks = round.marks;
    float run = 0.0f;
    bool turned = false;
    Vec3 was = dizor->transform().position();
    for (int frame = 0; frame < kMaxFrames && static_cast<int>(marks.size()) < kStretches; ++frame) {
        input->moveInput->currentDir = Vec3(0, 0, 1);
        dizor->GotDamageElapsed = 0.0f;
        if (EnemyManager* enemies = EnemyManager::Ins(scene)) {
            const Vec3 at = dizor->transform().position();
            if (frame % kKillEvery == 0) {
                EnemyMap nearest = enemies->GetInDistanceEnmey(at, kKillRange, 1);
                if (!nearest.empty() && nearest.front().second) {
                    nearest.front().second->GetDamage(1e9f);
                    ++round.kills;
                }
            }
            for (auto& [id, enemy] : enemies->GetInDistanceEnmey(at, kReach, 99))
                if (enemy && !enemy->Dead) enemy->RemoveEnemy();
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
    round.nav = scene.GetSystem<NavMesh>().stats();
    SceneManager::Unload();
    if (static_cast<int>(marks.size()) < kStretches) {
        std::fprintf(stderr, "cityrun: Dizor stopped at (%.1f, %.1f, %.1f) after %.0f m\n", was.x, was.y,
                     was.z, run);
        return false;
    }
    return true;
}

// Over the rounds: the medians of each stretch's medians, the longest frame of all, the frames
// over 2 ms of all, the split and the counts of the last round.
Mark Across(const std::vector<Round>& rounds, int stretch) {
    auto at = [&](const Round& r) -> const Mark& {
        return stretch < 0 ? r.standing : r.marks[static_cast<size_t>(stretch)];
    };
    Mark m = at(rounds.back());
    std::vector<double> medians, cpus;
    m.longFrames = 0;
    for (const Round& r : rounds) {
        const Mark& one = at(r);
        medians.push_back(one.medianMs);
        cpus.push_back(one.medianCpuMs);
        m.longFrames += one.longFrames;
        if (one.longestMs > m.longestMs) {
            m.longestMs = one.longestMs;
            m.longestSplit = one.longestSplit;
        }
    }
    m.medianMs = Median(medians);
    m.medianCpuMs = Median(cpus);
    return m;
}
}  // namespace

int main() {
    std::vector<Round> rounds(kRounds);
    for (Round& r : rounds)
        if (!RunRound(r)) return 1;
    const Round& last = rounds.back();
    std::printf(
        "%d rounds; in the last, components at start %zu, resident %.1f MiB, %d enemies killed on the way\n",
        kRounds, last.startComponents, last.startMiB, last.kills);
    std::printf(
        "each stretch: the median over the rounds of its median frame, the longest frame and the frames\n"
        "over 2 ms of all rounds; components, enemies and memory at the end of the last round\n\n");
    std::printf("%8s %8s %12s %10s %12s %8s %12s %8s %14s   %s\n", "metres", "frames", "median ms", "cpu ms",
                "longest ms", "> 2 ms", "components", "enemies", "resident MiB",
                "longest frame: its cpu | top three (ms)");
    const Mark standing = Across(rounds, -1);
    PrintMark("standing", standing);
    std::vector<Mark> marks;
    std::vector<std::string> names;
    for (int i = 0; i < kStretches; ++i) {
        marks.push_back(Across(rounds, i));
        names.push_back(std::to_string(static_cast<int>(kStretch) * (i + 1)));
        PrintMark(names.back().c_str(), marks.back());
    }
    std::printf(
        "\nmean ms per frame in the last round of the seams and systems that take 0.005 ms or more:\n%-24s "
        "%9s",
        "", "standing");
    for (const std::string& name : names)
        std::printf(" %9s", name.c_str());
    std::printf("\n");
    auto mean = [](const Mark& m, const std::string& label) {
        return m.meanMs.count(label) ? m.meanMs.at(label) : 0.0;
    };
    for (const auto& [label, ms] : marks.front().meanMs) {
        double most = mean(standing, label);
        for (const Mark& m : marks)
            most = std::max(most, mean(m, label));
        if (most < 0.005) continue;
        std::printf("%-24s %9.4f", label.c_str(), mean(standing, label));
        for (const Mark& m : marks)
            std::printf(" %9.4f", mean(m, label));
        std::printf("\n");
    }
    std::printf(
        "\nnavigation tiles per round: built, dropped, build ms on the builder threads, and the frame"
        "\nthread's wait for tiles not ready when due (all, longest):\n");
    for (const Round& r : rounds)
        std::printf("  %5d %5d %9.1f ms   waited %7.2f ms, longest %5.2f ms\n", r.nav.tilesBuilt,
                    r.nav.tilesDropped, r.nav.buildSeconds * 1e3, r.nav.waitSeconds * 1e3,
                    r.nav.longestWaitSeconds * 1e3);
    std::vector<double> wall, cpu, components, memory;
    std::printf("\nratios, the last 200 m (back over the first) / the first 200 m, per round:\n");
    std::printf("  %-18s", "median frame");
    for (const Round& r : rounds) {
        wall.push_back(r.marks.back().medianMs / r.marks.front().medianMs);
        cpu.push_back(r.marks.back().medianCpuMs / r.marks.front().medianCpuMs);
        components.push_back(static_cast<double>(r.marks.back().components) /
                             static_cast<double>(r.marks.front().components));
        memory.push_back(r.marks.back().residentMiB / r.marks.front().residentMiB);
        std::printf(" %6.3f", wall.back());
    }
    std::printf("   median %.3f\n  %-18s", Median(wall), "median cpu");
    for (double v : cpu)
        std::printf(" %6.3f", v);
    std::printf("   median %.3f\n  %-18s", Median(cpu), "components");
    for (double v : components)
        std::printf(" %6.3f", v);
    std::printf("   median %.3f\n  %-18s", Median(components), "resident memory");
    for (double v : memory)
        std::printf(" %6.3f", v);
    std::printf("   median %.3f\n", Median(memory));
    return 0;
}
