/*
 * Writes each frame's input to a replay file. Start opens the file and registers a service that
 * calls Capture with the game's clock; Capture turns pointer events and key changes into
 * ReplayEvents, which go through Write to Put. The first failure sets a flag that stops all later
 * writing.
 */
#include "app/ReplayRecorder.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/Input.h"
#include "app/ReplayFile.h"
#include "scene/FrameLoop.h"
#include "scene/Log.h"
#include "scene/Screen.h"
#include "scene/Time.h"
#include "ui/PointerQueue.h"

ReplayRecorder::ReplayRecorder(const std::string& path) : path(path), file(std::fopen(path.c_str(), "w")) {
    if (!file) {
        Log::Error("cannot write the replay ", path, ": ", std::strerror(errno));
        return;
    }
    Put("# dizor replay: one input event a line, t in seconds of the game's clock");
}

ReplayRecorder::~ReplayRecorder() {
    // Closing can fail too, and is reported unless a failure already was.
    if (file && std::fclose(file) != 0 && !failed)
        Log::Error("cannot write the replay ", path, ": ", std::strerror(errno));
}

void ReplayRecorder::Put(const std::string& line) {
    if (!ok()) return;
    // Flushing each line also brings a full disk to light here, at the line concerned.
    if (std::fputs((line + "\n").c_str(), file) >= 0 && std::fflush(file) == 0) return;
    failed = true;
    Log::Error("cannot write the replay ", path, ": ", std::strerror(errno));
}

void ReplayRecorder::Write(const ReplayEvent& e) {
    if (ReplayFile::Writable(e)) Put(ReplayFile::Line(e));
}

void ReplayRecorder::Capture(float time) {
    // The queue is taken and put back in the same order, before the interface drains it.
    const std::vector<PointerEvent> pointers = PointerQueue::Drain();
    for (const PointerEvent& p : pointers) {
        ReplayEvent e;
        e.t = time;
        e.type = p.type == PointerEvent::Type::Down   ? ReplayEvent::Type::Down
                 : p.type == PointerEvent::Type::Move ? ReplayEvent::Type::Move
                                                      : ReplayEvent::Type::Up;
        e.id = p.pointerId;
        // Back to the replay's top-left origin, the reverse of ReplayPlayer::Inject.
        e.position = {p.position.x, static_cast<float>(Screen::height) - p.position.y};
        Write(e);
        // Put back even when Write left the event out, so recording does not change what the game
        // receives.
        PointerQueue::Push(p);
    }
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        ReplayEvent e;
        e.t = time;
        e.type = ReplayEvent::Type::Key;
        e.key = key;
        // A tap inside one frame is both pressed and released in it.
        if (Input::GetKeyDown(key)) {
            // The press goes first: lines of the same time are played in file order, so a tap must
            // not be released before it is pressed.
            e.down = true;
            Write(e);
        }
        if (Input::GetKeyUp(key)) {
            e.down = false;
            Write(e);
        }
    }
}

std::shared_ptr<ReplayRecorder> ReplayRecorder::Start(const std::string& path) {
    auto recorder = std::make_shared<ReplayRecorder>(path);
    if (!recorder->ok()) return nullptr;
    // The service and the caller share the recorder; the file closes when the last of them lets
    // go.
    FrameLoop::AddService([recorder] { recorder->Capture(Time::time); });
    return recorder;
}
