#pragma once

#include <cstdio>
#include <string>

#include "app/ReplayEvent.h"

// Writes what the game receives as a replay: the pointer events waiting for the interface and
// the key presses and releases of each frame, stamped with the game's clock. Every line is
// flushed as written, so a run that ends abruptly still leaves a playable file.
class ReplayRecorder {
public:
    // Nothing is written where the file cannot be opened; ok() says so.
    explicit ReplayRecorder(const std::string& path);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool ok() const { return file != nullptr; }
    // Records this frame's input, leaving it in place for the game.
    void Capture(float time);
    void Write(const ReplayEvent& e);

    // Records every frame from now on into `path`; false (and a log line) if it cannot be written.
    static bool Start(const std::string& path);

private:
    std::FILE* file = nullptr;
};
