#include "game/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "math/Mathf.h"

namespace {
constexpr int kStick = 0, kView = 1, kButton = 2, kSecond = 3;
// How far a finger slides in a frame: a little past the drag threshold first, then a quick thumb.
constexpr float kFirstStep = 12.0f, kSlideStep = 30.0f;
// How long a button must stand still before a tap: one that moves off under the finger loses it.
constexpr float kSettle = 0.15f;
// How far down a walking view looks, in degrees.
constexpr float kTilt = 10.0f;
// Settings that change how many enemies and items the city holds are left as the player set them.
const char* const kKeptGroups[] = {":EnemyAmount:", ":ItemAmount:", ":Resolution:"};

float Flat(const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The heading, in the dump's degrees, that looks from `from` toward `to`.
float HeadingTo(const Vec3& from, const Vec3& to) {
    return std::atan2(to.x - from.x, to.z - from.z) * Mathf::Rad2Deg;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

BotPlayer::BotPlayer(uint32_t seed) : random(seed) {
    nextShop = Uniform(8.0f, 12.0f);
    nextRide = Uniform(5.0f, 8.0f);
    nextSettings = Uniform(24.0f, 28.0f);
    nextDeath = Uniform(36.0f, 40.0f);
    nextThrow = Uniform(20.0f, 30.0f);
}

const ControlSpot* BotPlayer::Spot(const std::string& name) const {
    for (const ControlSpot& c : *controls)
        if (c.name == name) return &c;
    return nullptr;
}

const BotSight::Body* BotPlayer::Find(const std::vector<BotSight::Body>& in, const std::string& id) const {
    for (const BotSight::Body& b : in)
        if (b.id == id) return &b;
    return nullptr;
}

std::vector<ReplayEvent> BotPlayer::Think(float now, const std::vector<ControlSpot>& shown,
                                          const BotSight& sight) {
    // Its plans run on its own clock, from the moment it started playing.
    if (!seen) origin = now;
    const float time = now - origin;
    controls = &shown;
    // Since when each control has stood still, or crept no faster than a thing the camera follows:
    // one still sliding in is not tapped yet.
    std::map<std::string, Resting> still;
    for (const ControlSpot& c : shown) {
        const auto was = resting.find(c.name);
        const bool same =
            was != resting.end() && std::fabs(was->second.x - c.x) + std::fabs(was->second.y - c.y) < 4.0f;
        still[c.name] = {c.x, c.y, same ? was->second.since : time};
    }
    resting = std::move(still);
    Observe(time, sight);
    Decide(time, sight);
    std::vector<ReplayEvent> out;
    Apply(now, out);
    last = sight;
    seen = true;
    return out;
}

// Counts what a spectator would: a death, the revival after it, an arm coming into the hand,
// a ride starting, coins arriving, an enemy it fought falling.
void BotPlayer::Observe(float time, const BotSight& now) {
    if (!seen) {
        stuckFrom = now.me;
        stuckSince = time;
        return;
    }
    if (now.dead && !last.dead) {
        ++counts.deaths;
        deadSince = time;
        goal = Goal::Wander;
        nextDeath = time + Uniform(90.0f, 150.0f);
    }
    if (!now.dead && last.dead && resetTapped) {
        ++counts.resets;
        resetTapped = false;
    }
    if (!now.arm.empty() && last.arm != now.arm) ++counts.takes;
    if (now.riding && !last.riding) {
        ++counts.rides;
        rideStart = time;
        rideUntil = time + Uniform(8.0f, 14.0f);
        street.reset();
        stuckFrom = now.me;
        stuckSince = time;
        nextRide = time + Uniform(40.0f, 70.0f);
    }
    if (now.coins > last.coins) counts.coinsEarned += now.coins - last.coins;
    if (now.coins < last.coins && !last.cards.empty()) ++counts.purchases;
    // A hurt enemy near it that is gone fell to it; many gone at once were cleared away by a reset
    // or the reward.
    int fallen = 0;
    for (const BotSight::Body& e : last.enemies)
        fallen += !now.dead && !last.dead && e.health < 1.0f && Flat(e.position, last.me) < 40.0f &&
                  !Find(now.enemies, e.id);
    if (fallen <= 3) counts.kills += fallen;
}

void BotPlayer::Decide(float time, const BotSight& sight) {
    for (int i = 0; i < kFingers; ++i)
        if (holdUntil[i] > 0.0f && time >= holdUntil[i]) {
            // A tap's time is up: lift, and rest a moment so that the press ends on its own frame.
            want[i].reset();
            holdUntil[i] = 0.0f;
            restUntil[i] = std::max(restUntil[i], time + 0.12f);
        }
    const bool panel = Spot("AdClose") || Spot("TapReset") || Spot("NoAdReset");
    // Keys are held only while flying.
    if (!sight.riding || !Spot("Move") || sight.dead || panel) keys.clear();
    if (sight.dead || panel) {
        want[kStick].reset();
        want[kView].reset();
        return Panels(time);
    }
    if (Spot("ShopClose")) {
        want[kStick].reset();
        want[kView].reset();
        return Shop(time, sight);
    }
    if (Spot("SettingsClose")) {
        want[kStick].reset();
        want[kView].reset();
        return Settings(time);
    }
    if (sight.riding) return Spot("Move") ? Fly(time, sight) : Drive(time, sight);
    street.reset();
    OnFoot(time, sight);
}

bool BotPlayer::Tap(int finger, float time, const std::string& control, float hold) {
    if (holdUntil[finger] > 0.0f || time < restUntil[finger] || !Spot(control)) return false;
    if (time - resting[control].since < kSettle) return false;
    if (want[finger] && want[finger]->control != control) {
        want[finger].reset();
        restUntil[finger] = time + 0.05f;
        return false;
    }
    want[finger] = Want{control, Vec2()};
    holdUntil[finger] = time + hold;
    return true;
}

// After a death: close an advertisement, take the reward offered, or reset (each way in turn).
void BotPlayer::Panels(float time) {
    want[kSecond].reset();
    if (Tap(kButton, time, "AdClose")) return;
    // Each death ends another way: a reset without the advertisement, the rewarded one that revives
    // him where he fell, a reset with the advertisement; whichever is offered when the first is not.
    static const char* const kWays[3][3] = {{"TapReset", "NoAdReset", "ShowRewardedAd"},
                                            {"NoAdReset", "TapReset", "ShowRewardedAd"},
                                            {"ShowRewardedAd", "TapReset", "NoAdReset"}};
    const char* const* ways = kWays[counts.deaths % 3];
    // The dead panel comes a moment after the fall; until then only the preferred way will do.
    const int tries = time - deadSince < 3.0f ? 1 : 3;
    for (int i = 0; i < tries; ++i) {
        if (!Tap(kButton, time, ways[i])) continue;
        if (ways[i] == std::string("ShowRewardedAd")) {
            ++counts.rewarded;
        } else {
            counts.resetsWithAd += ways[i] == std::string("TapReset");
            resetTapped = true;
            // The reset takes its time behind its cover: one tap is enough.
            restUntil[kButton] = holdUntil[kButton] + 3.0f;
        }
        return;
    }
}

// Buys or upgrades what the coins reach, drops an arm it owns when its hands are empty, looks at
// the other page once, then closes.
void BotPlayer::Shop(float time, const BotSight& sight) {
    want[kSecond].reset();
    if (holdUntil[kButton] > 0.0f || time < restUntil[kButton]) return;
    // A few taps at the most, and never long: the city goes on behind the panel. A tap waits for
    // its card to stop sliding.
    if (shopSteps < 4 && time - shopOpened < 10.0f) {
        std::vector<const BotSight::Card*> affordable;
        for (const BotSight::Card& c : sight.cards)
            if (c.price >= 0.0f && c.price <= sight.coins && c.level < 10 && Spot("TapButton:" + c.kind))
                affordable.push_back(&c);
        // Empty hands want an arm first.
        if (sight.arm.empty() && std::any_of(affordable.begin(), affordable.end(),
                                             [](const BotSight::Card* c) { return !c->vehicle; }))
            std::erase_if(affordable, [](const BotSight::Card* c) { return c->vehicle; });
        if (!affordable.empty()) {
            const BotSight::Card* pick =
                affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(random)];
            shopSteps += Tap(kButton, time, "TapButton:" + pick->kind);
            return;
        }
        if (sight.arm.empty() && sight.arms.size() < 40)
            for (const BotSight::Card& c : sight.cards)
                if (c.level >= 1 && !c.vehicle && Spot("TapPanel:" + c.kind)) {
                    if (Tap(kButton, time, "TapPanel:" + c.kind)) shopSteps = 4;
                    return;
                }
        const bool rideNear =
            std::any_of(sight.vehicles.begin(), sight.vehicles.end(),
                        [&](const BotSight::Body& v) { return Flat(v.position, sight.me) < 60.0f; });
        if (!rideNear && time >= nextRide - 10.0f)
            for (const BotSight::Card& c : sight.cards)
                if (c.level >= 1 && c.vehicle && Spot("TapPanel:" + c.kind)) {
                    if (Tap(kButton, time, "TapPanel:" + c.kind)) shopSteps = 4;
                    return;
                }
        if (turnPage) {
            if (Tap(kButton, time, Spot("ShopNext") ? "ShopNext" : "ShopPrev")) turnPage = false;
            return;
        }
    }
    Tap(kButton, time, "ShopClose");
}

// Picks one level of one setting, then closes the panel.
void BotPlayer::Settings(float time) {
    want[kSecond].reset();
    if (holdUntil[kButton] > 0.0f || time < restUntil[kButton]) return;
    if (!settingChanged && time - settingsOpened < 5.0f) {
        std::vector<const ControlSpot*> levels;
        for (const ControlSpot& c : *controls)
            if (StartsWith(c.name, "ValueChanged:") &&
                std::none_of(std::begin(kKeptGroups), std::end(kKeptGroups),
                             [&c](const char* g) { return c.name.find(g) != std::string::npos; }))
                levels.push_back(&c);
        if (!levels.empty()) {
            const ControlSpot* pick =
                levels[std::uniform_int_distribution<size_t>(0, levels.size() - 1)(random)];
            if (Tap(kButton, time, pick->name)) {
                ++counts.settings;
                settingChanged = true;
            }
            return;
        }
    }
    Tap(kButton, time, "SettingsClose");
}

// The city is a grid of streets: it holds a heading along one, and when the way ahead closes in
// it turns to whichever side lies open farther (about, if both are shut); where a side street opens
// it now and then takes it.
float BotPlayer::Street(float time, const BotSight& sight, float turnAt) {
    if (!street) street = std::round(sight.heading / 90.0f) * 90.0f;
    // The sight's rays run along its facing: judge the street only once it faces down it.
    if (std::fabs(Mathf::DeltaAngle(sight.heading, *street)) > 20.0f) return *street;
    const float side = std::max(sight.openLeft, sight.openRight);
    const float toward = sight.openLeft > sight.openRight ? -90.0f : 90.0f;
    if (sight.open < turnAt) {
        street = *street + (side < turnAt ? 180.0f : toward);
    } else if (time >= nextCrossing) {
        nextCrossing = time + Uniform(3.0f, 6.0f);
        if (side > 2.0f * turnAt && Chance(0.35f)) street = *street + toward;
    }
    street = Mathf::DeltaAngle(0.0f, *street);
    return *street;
}

bool BotPlayer::BackingOff(float time, const BotSight& sight, float patience) {
    if (Flat(sight.me, stuckFrom) > 1.0f) {
        stuckFrom = sight.me;
        stuckSince = time;
    } else if (time >= backUntil && time - stuckSince > patience) {
        // Pressed against something: back away a moment, then down the more open side.
        backUntil = time + 1.5f;
        stuckSince = time + 1.5f;
        street =
            std::round(sight.heading / 90.0f) * 90.0f + (sight.openLeft > sight.openRight ? -90.0f : 90.0f);
    }
    return time < backUntil;
}

// Drives along the streets with the accelerator held, backs off a wall it meets, fires a tank's gun
// at an enemy straight ahead; gets off when the ride is over.
void BotPlayer::Drive(float time, const BotSight& sight) {
    want[kView].reset();
    if (time >= rideUntil) {
        want[kStick].reset();
        want[kSecond].reset();
        if (want[kButton] && want[kButton]->control != "GetOff") want[kButton].reset();
        Tap(kButton, time, "GetOff");
        return;
    }
    const bool back = BackingOff(time, sight, 2.0f);
    const float aim = Street(time, sight, 14.0f);
    const BotSight::Body* prey = nullptr;
    for (const BotSight::Body& e : sight.enemies)
        if (Flat(e.position, sight.me) < 40.0f &&
            (!prey || Flat(e.position, sight.me) < Flat(prey->position, sight.me)))
            prey = &e;
    float err = Mathf::DeltaAngle(sight.heading, aim);
    if (!holdUntil[kButton]) want[kButton] = Want{back ? "Back" : "Accel", Vec2()};
    // Backing, the wheels turn the other way to bring the nose round.
    if (back) err = -(sight.openLeft > sight.openRight ? -30.0f : 30.0f);
    const char* steer = err > 8.0f ? "Right" : err < -8.0f ? "Left" : nullptr;
    const float preyErr =
        prey ? std::fabs(Mathf::DeltaAngle(sight.heading, HeadingTo(sight.me, prey->position))) : 180.0f;
    if (steer && Spot(steer))
        want[kSecond] = Want{steer, Vec2()};
    else if (preyErr < 15.0f && Spot("TankFire") && !holdUntil[kSecond]) {
        want[kSecond].reset();
        if (Tap(kSecond, time, "TankFire")) ++counts.attacks;
    } else if (!holdUntil[kSecond]) {
        want[kSecond].reset();
    }
}

// An aeroplane, flown as a person flies one: full throttle down the street, the nose pulled up
// once it has speed, a wide circle over the city, then the throttle closed to glide down and land,
// and off once it stands.
void BotPlayer::Fly(float time, const BotSight& sight) {
    // When the throttle closes and the glide down begins, in seconds from boarding.
    constexpr float kThrottleOff = 20.0f;
    want[kView].reset();
    want[kSecond].reset();
    if (want[kButton] && want[kButton]->control != "GetOff") want[kButton].reset();
    const float since = time - rideStart;
    const float r = 0.14f * sight.screenHeight;
    keys.clear();
    if (since > 0.3f && since < kThrottleOff) keys.insert(Key::LeftShift);
    if (since > 5.0f && since < 6.2f) keys.insert(Key::S);
    // Up and level: a gentle bank the whole way round.
    if (since > 9.0f && since < kThrottleOff && sight.me.y > 20.0f)
        want[kStick] = Want{"Move", Vec2(0.6f * r, 0.0f)};
    else
        want[kStick].reset();
    const bool still = Flat(sight.me, stuckFrom) < 0.3f;
    if (!still) {
        stuckFrom = sight.me;
        stuckSince = time;
    }
    // Down and stopped, or never got up off a street too short: off, and on foot again.
    const bool landed = since > kThrottleOff && sight.me.y < 4.0f && time - stuckSince > 1.0f;
    const bool grounded = since > 3.0f && time - stuckSince > 3.0f;
    if (landed || grounded || (since > 180.0f && sight.me.y < 4.0f)) {
        keys.clear();
        want[kStick].reset();
        Tap(kButton, time, "GetOff");
    }
}

void BotPlayer::ChooseGoal(float time, const BotSight& sight) {
    for (auto it = shunned.begin(); it != shunned.end();)
        it = time >= it->second ? shunned.erase(it) : std::next(it);
    const auto nearest = [&](const std::vector<BotSight::Body>& in, float within, auto&& better) {
        const BotSight::Body* best = nullptr;
        for (const BotSight::Body& b : in)
            if (Flat(b.position, sight.me) < within && !shunned.count(b.id) && (!best || better(b, *best)))
                best = &b;
        return best;
    };
    const auto closer = [&](const BotSight::Body& a, const BotSight::Body& b) {
        return Flat(a.position, sight.me) < Flat(b.position, sight.me);
    };
    const auto stronger = [&](const BotSight::Body& a, const BotSight::Body& b) {
        return a.level != b.level ? a.level > b.level : closer(a, b);
    };
    const Goal was = goal;
    const std::string wasTarget = target;
    goal = Goal::Wander;
    target.clear();
    const BotSight::Body* pick = nullptr;
    if (time >= nextDeath && (pick = nearest(sight.enemies, 150.0f, stronger))) {
        goal = Goal::Die;
    } else if (time >= nextRide && (pick = nearest(sight.vehicles, 80.0f, closer))) {
        goal = Goal::Ride;
    } else if (sight.arm.empty() && (pick = nearest(sight.arms, 40.0f, closer))) {
        goal = Goal::Arm;
    } else if ((pick = nearest(sight.enemies, 80.0f, closer))) {
        goal = Goal::Fight;
    }
    if (pick) target = pick->id;
    if (goal != was || target != wasTarget) goalUntil = time + (goal == Goal::Die ? 45.0f : 25.0f);
    if (goal == Goal::Die && time >= goalUntil) nextDeath = time + 60.0f;  // nothing would kill it
}

bool BotPlayer::Approach(float time, const BotSight& sight, const Vec3& to, float near) {
    const float distance = Flat(sight.me, to);
    // Against a wall or a car: a short way aside, then on again.
    if (distance > near && Flat(sight.me, stuckFrom) < 0.8f && time - stuckSince > 1.5f) {
        // A step back off it, then round it by the side that lies more open.
        detour = sight.openLeft > sight.openRight ? -80.0f : 80.0f;
        backUntil = time + 0.6f;
        detourUntil = time + Uniform(1.5f, 2.5f);
        stuckSince = time;
        if (street) street = *street + (detour > 0.0f ? 90.0f : -90.0f);
    }
    if (Flat(sight.me, stuckFrom) >= 0.8f || distance <= near) {
        stuckFrom = sight.me;
        stuckSince = time;
    }
    const float aim = HeadingTo(sight.me, to) + (time < detourUntil ? detour : 0.0f);
    const float err = Mathf::DeltaAngle(sight.heading, aim);
    // The view follows in proportion to how far off it is: a full drag turns it 150 degrees a second.
    const float r = 0.14f * sight.screenHeight;
    // And the view held a little below the horizon, where a spectator sees Dizor and the street
    // before him.
    const float lift =
        std::fabs(sight.tilt - kTilt) > 4.0f ? std::clamp((kTilt - sight.tilt) / 30.0f, -0.6f, 0.6f) : 0.0f;
    if (std::fabs(err) > 2.0f || lift != 0.0f)
        want[kView] = Want{"View", Vec2(std::clamp(err / 40.0f, -1.0f, 1.0f) * r, lift * r)};
    else
        want[kView].reset();
    if (time < backUntil)
        want[kStick] = Want{"Move", Vec2(0.0f, r)};
    else if (distance > near && std::fabs(err) < 60.0f)
        want[kStick] = Want{"Move", Vec2(0.0f, -r)};
    else
        want[kStick].reset();
    return distance <= near;
}

void BotPlayer::Fight(float time, const BotSight& sight, const BotSight::Body& enemy) {
    const bool gun = Spot("Fire") != nullptr;
    const float distance = Flat(sight.me, enemy.position);
    Approach(time, sight, enemy.position, gun ? std::min(12.0f, sight.reach * 0.6f) : 1.4f);
    if (gun && distance < 4.0f)
        // Too close to bring into the sight: a few steps back while aiming.
        want[kStick] = Want{"Move", Vec2(0.0f, 0.14f * sight.screenHeight)};
    if (gun && enemy.onScreen && distance < sight.reach) {
        // In range and in the picture: the view drags it into the middle, where the sight is.
        const float w = static_cast<float>(sight.screenWidth), h = static_cast<float>(sight.screenHeight);
        const float dx = enemy.screen.x - w * 0.5f, dy = enemy.screen.y - h * 0.5f;
        const float r = 0.14f * h;
        if (std::fabs(dx) > 0.03f * w || std::fabs(dy) > 0.05f * h)
            want[kView] = Want{"View", Vec2(std::clamp(dx / (0.2f * w), -1.0f, 1.0f) * r,
                                            std::clamp(dy / (0.2f * h), -1.0f, 1.0f) * r)};
        else
            want[kView].reset();
    }
    const bool locked = std::any_of(sight.enemies.begin(), sight.enemies.end(),
                                    [](const BotSight::Body& e) { return e.locked; });
    if (!sight.arm.empty() && time >= nextThrow && distance < 10.0f && Spot("Throw")) {
        if (Tap(kButton, time, "Throw", 0.5f)) {
            ++counts.attacks;
            nextThrow = time + Uniform(40.0f, 70.0f);
        }
        return;
    }
    if (holdUntil[kButton] > 0.0f) return;
    if (gun && locked) {
        if (!want[kButton]) ++counts.attacks;
        want[kButton] = Want{"Fire", Vec2()};
        return;
    }
    if (want[kButton] && want[kButton]->control == "Fire") want[kButton].reset();
    const float err = std::fabs(Mathf::DeltaAngle(sight.heading, HeadingTo(sight.me, enemy.position)));
    if (distance < 2.6f && err < 35.0f && Tap(kButton, time, "Attack", 0.25f)) ++counts.attacks;
}

void BotPlayer::OnFoot(float time, const BotSight& sight) {
    want[kSecond].reset();
    if (time >= nextLook) {
        ChooseGoal(time, sight);
        nextLook = time + 0.5f;
    }
    if (want[kButton] && holdUntil[kButton] <= 0.0f && want[kButton]->control != "Fire")
        want[kButton].reset();
    // The reward clears the enemies away and heals: worth it only now and then, when they are winning.
    if (sight.hp < 0.4f && time >= nextRewarded && Tap(kButton, time, "ShowRewardedAd")) {
        ++counts.rewarded;
        nextRewarded = time + 120.0f;
        return;
    }
    // Panels wait for a quiet moment: not with a fighting enemy close or half the health gone.
    const bool calm = sight.hp >= 0.5f &&
                      std::none_of(sight.enemies.begin(), sight.enemies.end(), [&](const BotSight::Body& e) {
                          return e.fights && Flat(e.position, sight.me) < 15.0f;
                      });
    if (calm && time >= nextShop && !holdUntil[kButton] && Tap(kButton, time, "ShopOpen")) {
        nextShop = time + Uniform(35.0f, 55.0f);
        shopSteps = 0;
        shopOpened = time;
        turnPage = Chance(0.5f);
        return;
    }
    if (calm && time >= nextSettings && !holdUntil[kButton] && Tap(kButton, time, "SettingsOpen")) {
        nextSettings = time + Uniform(60.0f, 100.0f);
        settingsOpened = time;
        settingChanged = false;
        return;
    }
    // Whatever lies within reach while the hands are empty; the nearest shows lowest on the screen.
    if (sight.arm.empty() && goal != Goal::Ride && !holdUntil[kButton]) {
        const ControlSpot* take = nullptr;
        for (const ControlSpot& c : *controls)
            if (StartsWith(c.name, "Take:") && !shunned.count(c.name.substr(5)) &&
                !Find(sight.vehicles, c.name.substr(5)) && (!take || c.y > take->y))
                take = &c;
        if (take && Tap(kButton, time, take->name)) {
            shunned[take->name.substr(5)] = time + 3.0f;  // another, if this one stays out of reach
            return;
        }
    }
    const BotSight::Body* body = nullptr;
    switch (goal) {
        case Goal::Arm:
            body = Find(sight.arms, target);
            break;
        case Goal::Ride:
            body = Find(sight.vehicles, target);
            break;
        case Goal::Fight:
        case Goal::Die:
            body = Find(sight.enemies, target);
            break;
        case Goal::Wander:
            break;
    }
    if (body && goal != Goal::Die && time >= goalUntil) {
        shunned[target] = time + 20.0f;  // could not get there: something else for a while
        body = nullptr;
    }
    if (!body) {
        const float ahead = Street(time, sight, 4.0f) * Mathf::Deg2Rad;
        Approach(time, sight, sight.me + Vec3(std::sin(ahead), 0.0f, std::cos(ahead)) * 20.0f, 1.0f);
        return;
    }
    street.reset();
    if (goal == Goal::Fight) return Fight(time, sight, *body);
    if (want[kButton] && want[kButton]->control == "Fire") want[kButton].reset();
    if (goal == Goal::Die) {
        // Up close and defenceless; one that does not fight back gets a kick until it does.
        if (Approach(time, sight, body->position, 1.2f) && !body->fights) Tap(kButton, time, "Attack", 0.25f);
        return;
    }
    Approach(time, sight, body->position, 1.5f);
    if (goal == Goal::Ride && Flat(sight.me, body->position) < 10.0f) Tap(kButton, time, "Take:" + body->id);
}

// Turns each finger's wish into touches: down on a control's centre, then slid to its offset;
// up when the wish ends or moves to another control (down there on a later frame).
void BotPlayer::Apply(float time, std::vector<ReplayEvent>& out) {
    for (Key k : std::set<Key>(keysDown))
        if (!keys.count(k)) {
            out.push_back({time, ReplayEvent::Type::Key, 0, Vec2(), k, false});
            keysDown.erase(k);
        }
    for (Key k : keys)
        if (keysDown.insert(k).second) out.push_back({time, ReplayEvent::Type::Key, 0, Vec2(), k, true});
    for (int i = 0; i < kFingers; ++i) {
        Finger& f = fingers[i];
        const ControlSpot* spot = want[i] ? Spot(want[i]->control) : nullptr;
        if (f.down && (!spot || spot->name != f.control)) {
            out.push_back({time, ReplayEvent::Type::Up, i + 1, f.at});
            f.down = false;
            continue;
        }
        if (!spot) continue;
        if (!f.down) {
            f = {true, spot->name, Vec2(spot->x, spot->y), Vec2(spot->x, spot->y), false};
            out.push_back({time, ReplayEvent::Type::Down, i + 1, f.at});
            continue;
        }
        // A thumb slides: a stick's ring settles where the drag begins, just past the press, and the
        // knob follows the thumb from there.
        const Vec2 to(f.from.x + want[i]->offset.x, f.from.y + want[i]->offset.y);
        const Vec2 step(to.x - f.at.x, to.y - f.at.y);
        const float length = std::sqrt(step.x * step.x + step.y * step.y);
        if (length < 0.5f) continue;
        const float most = f.slid ? kSlideStep : kFirstStep;
        f.at = length <= most ? to : Vec2(f.at.x + step.x * most / length, f.at.y + step.y * most / length);
        f.slid = true;
        out.push_back({time, ReplayEvent::Type::Move, i + 1, f.at});
    }
}
