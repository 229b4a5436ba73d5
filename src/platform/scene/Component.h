#pragma once

#include <array>
#include <coroutine>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/ComponentHooks.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Collision;
struct AnimationEvent;

// Base of every behaviour attached to a scene object. The engine calls the hooks at fixed
// moments; a disabled component gets no per-frame hooks, an inactive object none at all.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool enable);
    bool isActiveAndEnabled() const;
    bool IsAwake() const { return awoken; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs `routine` at once up to its first wait; it then resumes in the frame loop.
    RoutineHandle StartRoutine(Routine routine);
    // Ends the routine (a no-op for an empty or finished handle) and clears the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnAnimationEvent(const AnimationEvent&) {}
    virtual void OnParticleCollision(SceneObject&) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;
    bool destroyPending = false;
    // Which per-frame passes walk this component, and where it stands in each.
    uint8_t hooks = 0;
    std::array<size_t, kComponentHookCount> hookSlots{};
    std::vector<uint64_t> routineIds;
    size_t bucketId = 0;
};

// Destroys a scene object (with its children) or a component at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Destroys at once.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);
