#include "game/bot/BotDriver.h"

#include "app/ReplayPlayer.h"
#include "game/dev/StateDump.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

std::shared_ptr<BotPlayer> BotDriver::Start(uint32_t seed) {
    auto bot = std::make_shared<BotPlayer>(seed);
    FrameLoop::AddService([bot] {
        if (const Scene* scene = SceneManager::Active()) Play(*bot, *scene);
    });
    return bot;
}

void BotDriver::Play(BotPlayer& bot, const Scene& scene) {
    for (const ReplayEvent& e : bot.Think(Time::time, StateDump::ControlSpots(scene)))
        ReplayPlayer::Inject(e);
}

std::optional<uint32_t>& BotDriver::Requested() {
    static std::optional<uint32_t> seed;
    return seed;
}
