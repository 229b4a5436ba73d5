#include "scene/FrameProfile.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

void FrameProfile::BeginFrame() {
    ++frames;
    for (Entry& e : entries)
        e.lastMs = 0.0;
}

void FrameProfile::Add(const char* label, double ms) {
    // A frame has a score of seams and systems: a walk by pointer is cheaper than any map.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.label == label; });
    if (it == entries.end()) it = entries.insert(entries.end(), Entry{label});
    it->lastMs += ms;
    it->totalMs += ms;
    it->longestMs = std::max(it->longestMs, it->lastMs);
}

std::string FrameProfile::Readable(const char* label) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(label, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(label);
}
