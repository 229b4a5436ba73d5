/*
 * Feeds a loaded replay into the input a frame at a time. Start reads the file and registers a
 * service that hands the game's clock to InjectUntil, which moves a cursor through the events so
 * that each is injected once.
 */
#include "app/ReplayPlayer.h"

#include <memory>

#include "app/Input.h"
#include "app/ReplayFile.h"
#include "scene/FrameLoop.h"
#include "scene/Log.h"
#include "scene/Screen.h"
#include "scene/Time.h"
#include "ui/PointerQueue.h"

void ReplayPlayer::InjectUntil(float time) {
    // Stopping at the first later event relies on the list being in time order. A long frame may
    // play several at once.
    for (; next < events.size() && events[next].t <= time; ++next)
        Inject(events[next]);
}

void ReplayPlayer::Inject(const ReplayEvent& e) {
    // Turns y over: 600 on a screen 720 high becomes 120.
    const Vec2 screen{e.position.x, static_cast<float>(Screen::height) - e.position.y};
    switch (e.type) {
        case ReplayEvent::Type::Down:
            PointerQueue::Down(e.id, screen);
            break;
        case ReplayEvent::Type::Move:
            PointerQueue::Move(e.id, screen);
            break;
        case ReplayEvent::Type::Up:
            PointerQueue::Up(e.id, screen);
            break;
        case ReplayEvent::Type::Key:
            Input::InjectKey(e.key, e.down);
            break;
    }
}

bool ReplayPlayer::Start(const std::string& path) {
    std::vector<std::string> problems;
    auto events = ReplayFile::Load(path, problems);
    if (!events) {
        Log::Error("replay: ", problems.empty() ? "cannot read " + path : problems.front());
        return false;
    }
    for (const std::string& p : problems)
        Log::Warning("replay ", path, ": ", p);
    Log::Info("replay ", path, ": ", events->size(), " events");
    // The service's lambda shares ownership, keeping the player alive after Start returns.
    auto player = std::make_shared<ReplayPlayer>(std::move(*events));
    FrameLoop::AddService([player] { player->InjectUntil(Time::time); });
    return true;
}
