#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/ReplayEvent.h"

// Writes what the game receives as a replay: the pointer events waiting for the interface and
// the key presses and releases of each frame, stamped with the game's clock. Every line is
// flushed as written, so a run that ends abruptly still leaves a playable file.
class ReplayRecorder {
public:
    // Opens `path` and writes the file's first line at once, so that a file that cannot be
    // written is known before the run starts; ok() says so.
    explicit ReplayRecorder(const std::string& path);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // False once any write has failed (one log line tells where); nothing more is written then.
    bool ok() const { return file != nullptr && !failed; }
    // Records this frame's input, leaving it in place for the game.
    void Capture(float time);
    // An event whose time or position is not a finite number is left out: it would not read back.
    void Write(const ReplayEvent& e);

    // Records every frame from now on into `path`; nothing (and a log line) if it cannot be
    // written. Ask the recorder at the end of the run whether every line reached the file.
    static std::shared_ptr<ReplayRecorder> Start(const std::string& path);

private:
    void Put(const std::string& line);

    std::string path;
    std::FILE* file = nullptr;
    bool failed = false;
};
