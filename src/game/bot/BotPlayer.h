#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/ReplayEvent.h"
#include "game/dev/ControlSpot.h"

// A seeded player that sees only the controls on screen and answers with touches, as a person
// would: it pushes the stick and drags the view, takes what offers itself, fights with whatever the
// layout shows, resets after a death, shops and rides now and then. The same seed and the same
// controls at the same times give the same touches.
class BotPlayer {
public:
    explicit BotPlayer(uint32_t seed) : random(seed) {}

    // The touches to inject this frame, given the game time and what is on screen.
    std::vector<ReplayEvent> Think(float time, const std::vector<ControlSpot>& controls);

    // What the bot has pressed so far, by the kind of control.
    struct Tally {
        int takes = 0;
        int resets = 0;
        int attacks = 0;
        int purchases = 0;
        int rides = 0;
    };
    const Tally& tally() const { return counts; }

private:
    // One finger's gesture: where it goes down, where it ends, when it lifts.
    struct Finger {
        bool down = false;
        Vec2 from, to;
        float start = 0.0f, end = 0.0f;
    };
    void Press(std::vector<ReplayEvent>& out, int id, const ControlSpot& at, float time, float hold,
               Vec2 offset);
    void Steer(std::vector<ReplayEvent>& out, int id, float time);
    void Buttons(std::vector<ReplayEvent>& out, float time, const std::vector<ControlSpot>& controls);
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

    std::mt19937 random;
    Finger fingers[3];  // the stick, the view, the buttons
    float nextButton = 0.5f;
    float nextShop = 20.0f;
    float rideUntil = 0.0f;
    float takeAgain = 0.0f;
    bool inShop = false;
    std::map<std::string, float> lastTake;
    Tally counts;
};
