#pragma once

class Scene;
class World;

// The scenes' own speakers: the world's music, jingle and interface sounds, and the title's tune.
namespace SceneSounds {
// Children of the world's object, one source each; only the music plays on its own.
void AddWorldSounds(World& world);
// The title plays the tune a little softer than the city does.
void AddTitleMusic(Scene& scene);
}  // namespace SceneSounds
