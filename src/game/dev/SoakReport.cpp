#include "game/dev/SoakReport.h"

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime tells the bytes its allocator has handed out and not taken back.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/CommandLine.h"
#include "app/CommandLineValue.h"
#include "game/core/PlayCounts.h"
#include "game/dev/LiveCounts.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Request {
    std::string path;
    float every = 60.0f;
};

Request& Requested() {
    static Request request;
    return request;
}

// The processor time of the calling thread, the frame loop's: unlike the wall clock it does not
// count the time a busy machine gives to other programs.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The report being written, and the frame clocks it keeps between samples.
struct Writer {
    std::FILE* file = nullptr;
    double nextSample = 0.0;
    SoakReport::Longest longest;
    Clock::time_point lastFrame;
    double lastCpuMs = 0.0;
    bool timing = false;

    ~Writer() {
        if (file) std::fclose(file);
    }
    void Line(const std::string& text) {
        if (!file) return;
        std::fputs(text.c_str(), file);
        std::fputc('\n', file);
        // A crash must not take the lines already sampled with it.
        std::fflush(file);
    }
    void Sample() {
        if (const Scene* scene = SceneManager::Active()) Line(SoakReport::SampleLine(*scene, longest));
        longest = {};
    }
    // Called at the start of every frame: the time since the last call is the last frame's.
    void Frame() {
        const Clock::time_point now = Clock::now();
        const double cpuMs = ThreadCpuMs();
        if (timing) {
            longest.wallMs =
                std::max(longest.wallMs, std::chrono::duration<double, std::milli>(now - lastFrame).count());
            longest.cpuMs = std::max(longest.cpuMs, cpuMs - lastCpuMs);
        }
        lastFrame = now;
        lastCpuMs = cpuMs;
        timing = true;
        if (Time::timeExact + 1e-6 < nextSample) return;
        Sample();
        nextSample += Requested().every;
        // Measuring the heap and the registries is the report's own work, not the next frame's.
        lastFrame = Clock::now();
        lastCpuMs = ThreadCpuMs();
    }
};

std::shared_ptr<Writer>& Current() {
    static std::shared_ptr<Writer> writer;
    return writer;
}

long long ResidentKiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &size, &resident);
    std::fclose(f);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) / 1024 : 0;
}

// What the program holds on the heap: unlike the resident memory it does not move with what the
// allocator keeps back or hands to the system.
long long HeapKiB() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator replaces malloc's arenas, so only it knows what is in use; the
    // resident memory there also holds its quarantine of freed blocks, which fills for minutes.
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long long>(mallinfo2().uordblks / 1024);
#endif
}

std::string Pair(const char* key, long long value) {
    return std::string(" ") + key + "=" + std::to_string(value);
}

// So far in the run: a run whose tallies stop moving for long has stopped playing.
std::string Tallies() {
    return Pair("deaths", PlayCounts::deaths) + Pair("resets", PlayCounts::resets) +
           Pair("kills", PlayCounts::kills) + Pair("coins", PlayCounts::coinsEarned);
}
}  // namespace

void SoakReport::RegisterOptions(CommandLine& commandLine) {
    commandLine.Add(
        {"--soak-report", "FILE",
         "write a line of resident memory, the longest frame and the live counts of every registry "
         "to FILE every --soak-every seconds of game time, and what happened in play at the end",
         [](Options&, const std::string& v) {
             if (v.empty()) return std::string("needs a file name");
             Requested().path = v;
             return std::string();
         }});
    commandLine.Add({"--soak-every", "SECONDS",
                     "game seconds between two lines of the soak report (default 60)",
                     [](Options&, const std::string& v) {
                         return CommandLineValue::Float(v, Requested().every, 0.1f, 86400.0f);
                     }});
}

void SoakReport::StartIfRequested() {
    if (Requested().path.empty() || Current()) return;
    auto writer = std::make_shared<Writer>();
    writer->file = std::fopen(Requested().path.c_str(), "w");
    if (!writer->file) {
        Log::Error("cannot write the soak report ", Requested().path, ": ", std::strerror(errno));
        return;
    }
    writer->nextSample = Time::timeExact;
    Current() = writer;
    FrameLoop::AddService([writer] { writer->Frame(); });
}

void SoakReport::Finish(int exitCode) {
    const std::shared_ptr<Writer> writer = Current();
    if (!writer) return;
    writer->Sample();
    char time[32];
    std::snprintf(time, sizeof(time), "%.3f", Time::timeExact);
    writer->Line(std::string("end time=") + time + Pair("frames", Time::frameCount) + Tallies() +
                 Pair("exit", exitCode));
}

std::string SoakReport::SampleLine(const Scene& scene, Longest longest) {
    char head[160];
    std::snprintf(head, sizeof(head),
                  "sample time=%.3f frames=%d rss_kib=%lld heap_kib=%lld longest_ms=%.2f longest_cpu_ms=%.2f",
                  Time::timeExact, Time::frameCount, ResidentKiB(), HeapKiB(), longest.wallMs, longest.cpuMs);
    std::string line = head;
    LiveCounts::Of(scene).ForEach([&line](std::string_view name, size_t n) {
        line += Pair(std::string(name).c_str(), static_cast<long long>(n));
    });
    return line + Tallies();
}
