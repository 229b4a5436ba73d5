#pragma once

class Scene;

// A per-scene engine service (physics world, renderer state, navigation, animation) that the
// frame loop calls at its seams. Systems outlive every object of their scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Lower runs first within each seam.
    virtual int Order() const { return 0; }
    virtual void OnInput(Scene&) {}
    virtual void OnFixedStep(Scene&, float /*dt*/) {}
    virtual void OnAnimationPass(Scene&, float /*dt*/) {}
    virtual void OnLateFrame(Scene&) {}
    virtual void OnRender(Scene&) {}
    // Once the loading scene is built, awake and started, before its first frame: the moment to
    // prepare what the first frame would otherwise make on the spot.
    virtual void OnLoaded(Scene&) {}
    // Called while the scene is being torn down, before any object is destroyed.
    virtual void OnSceneClosing(Scene&) {}
};
