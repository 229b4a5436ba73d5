#include "game/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kStick = 0, kView = 1, kButton = 2;
// How far a push moves the finger: past the stick's full throw, as a thumb does.
constexpr float kPush = 90.0f;
// How long a finger takes to slide from where it went down to where it holds.
constexpr float kSlide = 0.2f;

const ControlSpot* Named(const std::vector<ControlSpot>& controls, const std::string& name) {
    for (const ControlSpot& c : controls)
        if (c.name == name) return &c;
    return nullptr;
}

std::vector<const ControlSpot*> Prefixed(const std::vector<ControlSpot>& controls,
                                         const std::string& prefix) {
    std::vector<const ControlSpot*> found;
    for (const ControlSpot& c : controls)
        if (c.name.rfind(prefix, 0) == 0) found.push_back(&c);
    return found;
}
}  // namespace

void BotPlayer::Press(std::vector<ReplayEvent>& out, int id, const ControlSpot& at, float time, float hold,
                      Vec2 offset) {
    Finger& f = fingers[id];
    f = {true, Vec2(at.x, at.y), Vec2(at.x + offset.x, at.y + offset.y), time, time + hold};
    out.push_back({time, ReplayEvent::Type::Down, id + 1, f.from});
}

// Slides a finger that is down towards its hold point, and lifts it when its time is up.
void BotPlayer::Steer(std::vector<ReplayEvent>& out, int id, float time) {
    Finger& f = fingers[id];
    if (!f.down) return;
    if (time >= f.end) {
        out.push_back({time, ReplayEvent::Type::Up, id + 1, f.to});
        f.down = false;
        return;
    }
    const float k = std::min(1.0f, (time - f.start) / kSlide);
    if (k <= 0.0f || (f.from.x == f.to.x && f.from.y == f.to.y)) return;
    out.push_back({time, ReplayEvent::Type::Move, id + 1,
                   Vec2(f.from.x + (f.to.x - f.from.x) * k, f.from.y + (f.to.y - f.from.y) * k)});
}

std::vector<ReplayEvent> BotPlayer::Think(float time, const std::vector<ControlSpot>& controls) {
    std::vector<ReplayEvent> out;
    for (int id : {kStick, kView, kButton})
        Steer(out, id, time);
    const bool riding = Named(controls, "GetOff") != nullptr;
    if (!fingers[kStick].down && !riding)
        if (const ControlSpot* stick = Named(controls, "Move")) {
            // Mostly ahead, sometimes aside or back: the streets open up that way.
            const float angle = Uniform(0.0f, 1.0f) < 0.75f ? Uniform(-0.7f, 0.7f) : Uniform(-3.1f, 3.1f);
            Press(out, kStick, *stick, time, Uniform(1.0f, 4.0f),
                  Vec2(std::sin(angle), -std::cos(angle)) * kPush);
        }
    if (!fingers[kView].down)
        if (const ControlSpot* view = Named(controls, "Turn"); view && Uniform(0.0f, 1.0f) < 0.02f) {
            const float side = Uniform(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
            Press(out, kView, *view, time, Uniform(0.3f, 1.2f), Vec2(side * Uniform(40.0f, 120.0f), 0.0f));
        }
    if (!fingers[kButton].down && time >= nextButton) Buttons(out, time, controls);
    return out;
}

void BotPlayer::Buttons(std::vector<ReplayEvent>& out, float time, const std::vector<ControlSpot>& controls) {
    nextButton = time + Uniform(0.15f, 0.5f);
    const auto tap = [&](const ControlSpot& c, float hold = 0.08f) {
        Press(out, kButton, c, time, hold, Vec2());
    };
    const auto pick = [&](const std::vector<const ControlSpot*>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    // After a death: either reset, whichever the panel offers.
    std::vector<const ControlSpot*> resets;
    for (const char* name : {"NoAdReset", "TapReset"})
        if (const ControlSpot* c = Named(controls, name)) resets.push_back(c);
    if (!resets.empty()) {
        ++counts.resets;
        return tap(*pick(resets));
    }
    if (const ControlSpot* close = Named(controls, "AdClose")) return tap(*close);
    if (const ControlSpot* revive = Named(controls, "ShowRewardedAd"); revive && Uniform(0.0f, 1.0f) < 0.5f)
        return tap(*revive);
    if (const ControlSpot* shut = Named(controls, "ShopClose")) {
        const std::vector<const ControlSpot*> buy = Prefixed(controls, "TapButton:");
        if (inShop && !buy.empty() && Uniform(0.0f, 1.0f) < 0.7f) {
            ++counts.purchases;
            return tap(*pick(buy));
        }
        inShop = false;
        return tap(*shut);
    }
    // The nearest of what lies about is lowest on the screen.
    // One that stays after a tap is out of reach for now: try the others, and it again later.
    std::vector<const ControlSpot*> takes = Prefixed(controls, "Take:");
    std::erase_if(takes, [&](const ControlSpot* c) {
        const auto tried = lastTake.find(c->name);
        return tried != lastTake.end() && time < tried->second + 5.0f;
    });
    if (!takes.empty() && time >= takeAgain && Uniform(0.0f, 1.0f) < 0.5f) {
        ++counts.takes;
        const ControlSpot* nearest =
            *std::max_element(takes.begin(), takes.end(),
                              [](const ControlSpot* a, const ControlSpot* b) { return a->y < b->y; });
        lastTake[nearest->name] = time;
        return tap(*nearest);
    }
    if (const ControlSpot* off = Named(controls, "GetOff")) {
        if (rideUntil <= 0.0f) {
            ++counts.rides;
            rideUntil = time + Uniform(4.0f, 8.0f);
        }
        if (time >= rideUntil) {
            rideUntil = 0.0f;
            // On foot for a while, to fight with what it holds rather than climb straight back in.
            takeAgain = time + 15.0f;
            return tap(*off);
        }
        std::vector<const ControlSpot*> drive;
        for (const char* name : {"Accel", "Accel", "Accel", "Left", "Right", "Move", "TankFire", "Fire"})
            if (const ControlSpot* c = Named(controls, name)) drive.push_back(c);
        if (!drive.empty()) return tap(*pick(drive), Uniform(0.5f, 1.5f));
        return;
    }
    rideUntil = 0.0f;
    if (time >= nextShop)
        if (const ControlSpot* open = Named(controls, "ShopOpen")) {
            nextShop = time + Uniform(30.0f, 50.0f);
            inShop = true;
            return tap(*open);
        }
    std::vector<const ControlSpot*> fight;
    for (const char* name : {"Fire", "Attack", "Throw", "TankFire"})
        if (const ControlSpot* c = Named(controls, name)) fight.push_back(c);
    if (fight.empty()) return;
    const ControlSpot* hit = pick(fight);
    ++counts.attacks;
    tap(*hit, hit->name == "Fire" ? Uniform(0.4f, 1.2f) : 0.08f);
}
