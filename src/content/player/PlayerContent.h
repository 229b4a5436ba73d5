#pragma once

class Scene;
class SceneObject;

// Dizor in the main scene: his body, collider, controller, hand, rag doll and lying poses, and the
// third-person camera rig that the scene's camera follows.
namespace PlayerContent {
// Dizor standing at the world origin, facing +z. The rig drives `gameCamera` (the scene's camera
// object) unless it is null, in which case the scene's camera stays where it stands.
SceneObject& Create(Scene& scene, SceneObject* gameCamera);
}  // namespace PlayerContent
