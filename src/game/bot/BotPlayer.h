#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/ReplayEvent.h"
#include "game/bot/BotSight.h"
#include "game/dev/ControlSpot.h"

// A seeded player that knows only what the screen shows (the controls where the state dump lists
// them, and the world as a person sees it) and answers with touches, as a person would: it turns
// the view by dragging it and walks by the stick toward the nearest enemy, takes the nearest arm,
// fires when the sight locks, swings and kicks up close, throws now and then; it rides and drives,
// shops for what it can afford, changes a setting now and then, walks into a strong enemy to die,
// resets both ways and takes the rewarded advertisement. The same seed, controls and sight at the
// same times give the same touches.
class BotPlayer {
public:
    explicit BotPlayer(uint32_t seed);

    // The touches to inject this frame, given the game time and what is on screen.
    std::vector<ReplayEvent> Think(float time, const std::vector<ControlSpot>& controls,
                                   const BotSight& sight = {});

    // What the bot did and saw happen, as a spectator would count it.
    struct Tally {
        int takes = 0;  // arms come into the hand
        int resets = 0;
        int resetsWithAd = 0;
        int deaths = 0;
        int kills = 0;
        int coinsEarned = 0;
        int attacks = 0;
        int purchases = 0;
        int rides = 0;
        int settings = 0;
        int rewarded = 0;
    };
    const Tally& tally() const { return counts; }

private:
    // What one finger should be doing this frame: pressing a control, slid from its centre.
    struct Want {
        std::string control;
        Vec2 offset;
    };
    struct Finger {
        bool down = false;
        std::string control;
        Vec2 from, at;  // where it went down, where it is
        bool slid = false;
    };
    struct Resting {
        float x = 0.0f, y = 0.0f, since = 0.0f;
    };
    enum class Goal { Wander, Arm, Fight, Ride, Die };
    static constexpr int kFingers = 4;  // the stick, the view, two buttons

    void Observe(float time, const BotSight& sight);
    void Decide(float time, const BotSight& sight);
    void Panels(float time);
    void Shop(float time, const BotSight& sight);
    void Settings(float time);
    void Drive(float time, const BotSight& sight);
    void Fly(float time, const BotSight& sight);
    void OnFoot(float time, const BotSight& sight);
    // The heading along the street it keeps to; `turnAt` is how near a wall ahead may come.
    float Street(float time, const BotSight& sight, float turnAt);
    // True while it backs away from a wall it has been pressed against for `patience` seconds.
    bool BackingOff(float time, const BotSight& sight, float patience);
    void ChooseGoal(float time, const BotSight& sight);
    // Turns and walks toward `to`; true once within `near` of it.
    bool Approach(float time, const BotSight& sight, const Vec3& to, float near);
    void Fight(float time, const BotSight& sight, const BotSight::Body& enemy);
    // Presses `control` with the button finger `finger` for `hold` seconds.
    bool Tap(int finger, float time, const std::string& control, float hold = 0.1f);
    void Apply(float time, std::vector<ReplayEvent>& out);
    const ControlSpot* Spot(const std::string& name) const;
    const BotSight::Body* Find(const std::vector<BotSight::Body>& in, const std::string& id) const;
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

    std::mt19937 random;
    const std::vector<ControlSpot>* controls = nullptr;
    std::optional<Want> want[kFingers];
    Finger fingers[kFingers];
    float holdUntil[kFingers] = {};  // a tap in progress keeps its finger down until then
    float restUntil[kFingers] = {};  // and the finger rests a moment after it

    Goal goal = Goal::Wander;
    std::string target;  // the id the goal is about
    float goalUntil = 0.0f, nextLook = 0.0f;
    float nextShop, nextSettings, nextRide, nextDeath, nextThrow, nextRewarded = 0.0f;
    float deadSince = 0.0f, rideStart = 0.0f, rideUntil = 0.0f;
    float detourUntil = 0.0f, detour = 0.0f;
    std::optional<float> street;  // the grid heading it keeps to
    float nextCrossing = 0.0f, backUntil = 0.0f;
    std::set<Key> keys, keysDown;  // keys it wants held, keys it holds
    Vec3 stuckFrom;
    float stuckSince = 0.0f;
    std::map<std::string, float> shunned;
    std::map<std::string, Resting> resting;  // ids out of reach, and until when
    int shopSteps = 0;
    float shopOpened = 0.0f, settingsOpened = 0.0f;
    bool turnPage = false, settingChanged = false;
    bool resetTapped = false;

    BotSight last;
    bool seen = false;
    float origin = 0.0f;
    Tally counts;
};
