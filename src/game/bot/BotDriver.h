#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/bot/BotPlayer.h"

class Scene;

// Plays a BotPlayer into whichever scene is playing: each frame it reads the controls on screen
// as the state dump lists them and injects the bot's touches where a person's would arrive.
class BotDriver {
public:
    // From the next frame on, for the rest of the process. The player is returned so that its
    // tally can be read.
    static std::shared_ptr<BotPlayer> Start(uint32_t seed);
    // The seed a command line asked for; the bot starts once the process's services are up.
    static std::optional<uint32_t>& Requested();
    // One frame of the bot's play into `scene`, before the frame is stepped.
    static void Play(BotPlayer& bot, const Scene& scene);
};
