/*
 * Registers a log sink that appends to a vector, and removes it on destruction.
 */
#pragma once

#include <string>
#include <vector>

#include "scene/Log.h"

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture() : id(Log::AddSink([this](LogLevel, const std::string& line) { lines.push_back(line); })) {}
    ~LogCapture() { Log::RemoveSink(id); }
    // The sink captures this object's address.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    int id;
};
