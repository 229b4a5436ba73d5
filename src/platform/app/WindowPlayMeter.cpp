/*
 * Measures play as differences from a start point taken in the constructor: wall time from the
 * steady clock, and processor time from getrusage.
 */
#include "app/WindowPlayMeter.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace {
double ProcessCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    // User and system time are summed, so 2 s and 500000 microseconds of one count as 2.5 s.
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}
}  // namespace

WindowPlayMeter::WindowPlayMeter() : startWall(Now()), startCpu(ProcessCpuSeconds()) {}

double WindowPlayMeter::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double WindowPlayMeter::Seconds() const {
    // The floor of one microsecond keeps Fps and CpuPerSecond from dividing by zero.
    return std::max(Now() - startWall, 1e-6);
}

double WindowPlayMeter::CpuSeconds() const {
    return ProcessCpuSeconds() - startCpu;
}
