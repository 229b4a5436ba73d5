#pragma once

#include <string>
#include <vector>

#include "math/Vec2.h"
#include "math/Vec3.h"

class Scene;

// What a person watching the screen knows of the world: where Dizor stands and faces, whether he
// lives, rides or holds something, where the enemies, arms and vehicles are, whom the sight locks,
// the coins and the prices on the shop's cards. The same facts the state dump lists, as plain
// data, so that a player can be tried without a scene.
struct BotSight {
    struct Body {
        std::string id;
        std::string kind;
        Vec3 position;
        int level = 1;
        float health = 1.0f;  // a share of the full bar
        bool locked = false;  // the sight has it
        bool fights = false;  // an enemy coming at Dizor
        bool onScreen = false;
        Vec2 screen;  // where it shows, in window pixels from the top left
    };
    struct Card {
        std::string kind;
        int level = 0;
        float price = 0.0f;
        bool vehicle = false;
    };

    int screenWidth = 1280, screenHeight = 720;
    Vec3 me;
    float heading = 0.0f;  // degrees about the vertical, as the dump gives it; a ridden vehicle's
    float hp = 1.0f;       // a share of the full bar
    bool dead = false;
    bool riding = false;
    std::string arm;      // the kind held, empty for bare hands
    float reach = 20.0f;  // how far the sight locks
    float tilt = 10.0f;   // how far down the view looks, in degrees, as the horizon's place shows it
    int coins = 0;
    std::vector<Body> enemies, arms, vehicles;  // arms and vehicles: only those nobody uses
    std::vector<Card> cards;                    // the shop's cards on screen
    // How far the way lies clear at chest height ahead and to each side of where Dizor (or what he
    // rides) faces, as a person sees down a street and the walls beside it; `kSightLine` when clear.
    static constexpr float kSightLine = 60.0f;
    float open = kSightLine, openLeft = kSightLine, openRight = kSightLine;

    static BotSight Look(const Scene& scene);
};
