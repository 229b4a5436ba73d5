#include "scene/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
bool quietLog = false;
int nextSinkId = 1;
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    if (!quietLog) {
        const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
        std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    }
    // A sink may add or remove sinks; walk a copy.
    std::vector<SinkEntry> sinks = Sinks();
    for (auto& s : sinks) s.sink(level, line);
}

int Log::AddSink(Sink sink) {
    Sinks().push_back({nextSinkId, std::move(sink)});
    return nextSinkId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& s) { return s.id == id; });
}

void Log::SetQuiet(bool quiet) { quietLog = quiet; }
