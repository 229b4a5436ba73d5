#pragma once

#include <chrono>
#include <string>
#include <vector>

// Where a frame's time went: each seam of the frame loop (Update, the routines, ...) and each
// system within a seam, keyed by a label that lives as long as the program (a literal or a type's
// name). A benchmark hands one to its frame loop; without one the loop measures nothing.
class FrameProfile {
public:
    struct Entry {
        const char* label = nullptr;
        double lastMs = 0.0;  // in the latest frame
        double totalMs = 0.0;
        double longestMs = 0.0;
    };

    void BeginFrame();
    void Add(const char* label, double ms);
    const std::vector<Entry>& Entries() const { return entries; }
    int Frames() const { return frames; }
    // The label as a reader wants it: a type's name demangled, a literal as it is.
    static std::string Readable(const char* label);

private:
    std::vector<Entry> entries;
    int frames = 0;
};

// Times one stretch of the frame into `profile`, when there is one.
class ProfileScope {
public:
    ProfileScope(FrameProfile* profile, const char* label)
        : profile(profile), label(label), begin(profile ? Clock::now() : Clock::time_point()) {}
    ~ProfileScope() {
        if (profile)
            profile->Add(label, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    using Clock = std::chrono::steady_clock;
    FrameProfile* profile;
    const char* label;
    Clock::time_point begin;
};
