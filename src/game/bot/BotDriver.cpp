/*
 * Runs the bot as a frame service: Start registers a closure that hands the active scene to Play
 * and logs the tally by the minute. Play gives Think the control spots and the bot's sight, then
 * injects the returned events at once.
 */
#include "game/bot/BotDriver.h"

#include "app/ReplayPlayer.h"
#include "game/bot/BotSight.h"
#include "game/dev/StateDump.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// Once a minute of game time the log says how the game goes, for whoever watches a long run.
void Report(const BotPlayer& bot, int minute) {
    const BotPlayer::Tally& t = bot.tally();
    Log::Info("bot: minute ", minute, ": kills ", t.kills, ", coins earned ", t.coinsEarned, ", deaths ",
              t.deaths, ", resets ", t.resets, " (", t.resetsWithAd, " with an advertisement), rides ",
              t.rides, ", purchases ", t.purchases, ", arms taken ", t.takes, ", settings changed ",
              t.settings, ", rewarded advertisements ", t.rewarded);
}
}  // namespace

std::shared_ptr<BotPlayer> BotDriver::Start(uint32_t seed) {
    auto bot = std::make_shared<BotPlayer>(seed);
    // The closure shares ownership, so the bot lives on even if the caller drops the returned
    // pointer.
    FrameLoop::AddService([bot, minute = 0]() mutable {
        if (const Scene* scene = SceneManager::Active()) Play(*bot, *scene);
        // At 60 s this logs minute 1, and the next report is due at 120 s.
        if (Time::time >= 60.0f * (minute + 1)) Report(*bot, ++minute);
    });
    return bot;
}

void BotDriver::Play(BotPlayer& bot, const Scene& scene) {
    for (const ReplayEvent& e : bot.Think(Time::time, StateDump::ControlSpots(scene), BotSight::Look(scene)))
        ReplayPlayer::Inject(e);
}

std::optional<uint32_t>& BotDriver::Requested() {
    static std::optional<uint32_t> seed;
    return seed;
}
