/*
 * Sends a line to standard error, then hands the bare line and its level to each sink in the order
 * added; SetQuiet silences only standard error.
 */
#include "scene/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "scene/Installed.h"
#include "scene/LogSinks.h"

namespace {
LogSinks& Sinks() {
    return Installed<LogSinks>::OrLasting();
}
bool quietLog = false;
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    if (!quietLog) {
        const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
        std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    }
    // A sink may add or remove sinks; walk a copy.
    std::vector<LogSinks::Entry> sinks = Sinks().entries;
    // A sink added during this loop misses this line, and one removed during it still gets it.
    for (auto& s : sinks) s.sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogSinks& sinks = Sinks();
    sinks.entries.push_back({sinks.nextId, std::move(sink)});
    // Ids count up, so an old id cannot remove a newer sink.
    return sinks.nextId++;
}

void Log::RemoveSink(int id) {
    std::erase_if(Sinks().entries, [id](const LogSinks::Entry& s) { return s.id == id; });
}

void Log::SetQuiet(bool quiet) { quietLog = quiet; }
