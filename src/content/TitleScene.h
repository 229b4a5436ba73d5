#pragma once

class Scene;

// The title: the game's name over a small turning model of the island in a close fog, and a
// start control that takes the player to the main scene.
class TitleScene {
public:
    static constexpr const char* kName = "Title";
    static void Build(Scene& scene);
};
