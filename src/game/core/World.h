#pragma once

#include "game/core/SingletonComponent.h"

class AudioSource;

// Root of the loose world objects (thrown arms, rag dolls, trails, rockets), holder of the two
// seas and of the game's audio sources.
class World : public SingletonComponent<World> {
public:
    Ref<SceneObject> WaterPro;
    Ref<SceneObject> WaterBasic;
    Template BloodTemplate;
    Template asarutoraifuru;
    Ref<AudioSource> Music;
    Ref<AudioSource> celebrate;
    Ref<AudioSource> reload;
    Ref<AudioSource> button;
    Ref<AudioSource> cursor;

    // A developer's crowd of rifles: fifty copies at (0, 0, 15), unparented.
    void AddArm();
};
