#pragma once

#include <memory>
#include <vector>

class AudioClip;

// Sounds made in code at start-up: short, punchy, never harsh. Each is built once and cached; the
// same call always makes the same samples.
namespace Synth {
// Arms. The rifle, flame thrower and taser loop while fire is held.
std::shared_ptr<const AudioClip> Handgun();
std::shared_ptr<const AudioClip> Revolver();
std::shared_ptr<const AudioClip> ShotGun();
std::shared_ptr<const AudioClip> AssaultRifle();
std::shared_ptr<const AudioClip> Sniper();
std::shared_ptr<const AudioClip> FlameThrower();
std::shared_ptr<const AudioClip> Taser();
std::shared_ptr<const AudioClip> RocketWhoosh();
std::shared_ptr<const AudioClip> Explosion();
std::shared_ptr<const AudioClip> TankGun();
// Kicks and club swings cut the air, then land.
std::shared_ptr<const AudioClip> Swish();
std::shared_ptr<const AudioClip> Thud();
std::shared_ptr<const AudioClip> KatanaSwish();

// Engine hums, looping; their pitch may follow the speed.
std::shared_ptr<const AudioClip> ScooterEngine();
std::shared_ptr<const AudioClip> TruckEngine();
std::shared_ptr<const AudioClip> TankEngine();
std::shared_ptr<const AudioClip> AeroplaneEngine();

// Bodies.
std::shared_ptr<const AudioClip> Hurt();
std::shared_ptr<const AudioClip> EnemyBite();
std::shared_ptr<const AudioClip> EnemyStrike();
std::shared_ptr<const AudioClip> EnemyHurt();
// The hurt sounds of the big kinds and of the robot.
std::shared_ptr<const AudioClip> EnemyHurtBig();
std::shared_ptr<const AudioClip> EnemyHurtMetal();

// Interface.
std::shared_ptr<const AudioClip> CoinChime();
// The coin counter counting up: a second of soft ticks.
std::shared_ptr<const AudioClip> CoinCount();
std::shared_ptr<const AudioClip> Button();
std::shared_ptr<const AudioClip> Cursor();
std::shared_ptr<const AudioClip> Reload();
// Dizor died: a short falling melody.
std::shared_ptr<const AudioClip> DeathJingle();

// The background tune, looping; about a minute and a half before it repeats.
std::shared_ptr<const AudioClip> Music();

// One sound: how to build it afresh and where its cached clip is.
struct Recipe {
    const char* name;
    bool loops;
    std::vector<float> (*make)();
    std::shared_ptr<const AudioClip> (*clip)();
};
// Every sound the game makes.
const std::vector<Recipe>& Recipes();
// Builds every sound that is not built yet (at start-up, before the first scene).
void WarmUp();
}  // namespace Synth
