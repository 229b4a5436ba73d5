#pragma once

#include <string>
#include <vector>

#include "app/ReplayEvent.h"

// Plays a replay's events into the engine's input as the game's clock passes their times:
// pointers into the interface's queue (turned to the engine's bottom-left origin), keys into
// Input, so the game cannot tell them from a person's.
class ReplayPlayer {
public:
    explicit ReplayPlayer(std::vector<ReplayEvent> events) : events(std::move(events)) {}

    // Injects every event not yet played whose time has come.
    void InjectUntil(float time);
    // One event into the engine's input now, as a person's touch or key would arrive.
    static void Inject(const ReplayEvent& e);
    bool Finished() const { return next >= events.size(); }
    size_t Played() const { return next; }

    // Loads `path` and plays it at the start of every frame from now on. Bad lines are reported
    // in the log and skipped; false (and a log line) when the file cannot be read.
    static bool Start(const std::string& path);

private:
    std::vector<ReplayEvent> events;
    size_t next = 0;
};
