#pragma once

#include <vector>

#include "scene/Log.h"

// Where the log's lines go besides standard error (an overlay, a test), kept for the process by
// its Services; Log::AddSink adds to the installed one.
struct LogSinks {
    struct Entry {
        int id;
        Log::Sink sink;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};
