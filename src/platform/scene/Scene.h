#pragma once

#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "math/Quat.h"
#include "math/Vec3.h"
#include "scene/Component.h"
#include "scene/Routine.h"
#include "scene/SceneObject.h"
#include "scene/SceneSystem.h"
#include "scene/Template.h"

class FrameProfile;

// A loaded scene: it owns its root objects, indexes components by type, runs the components'
// moments and routines, and holds the per-scene engine systems.
class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    // The first object of that name, roots first then depth first; inactive ones too.
    SceneObject* Find(std::string_view name) const;

    // Builds `tmpl` as a new object tree, places it, then wakes its components parents first.
    SceneObject& Instantiate(const Template& tmpl, const Vec3& position = Vec3::zero(),
                             const Quat& rotation = Quat::identity(), Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& tmpl, Transform* parent);

    // The first component of type T (or derived from T) on an active object, from a per-type index.
    template <class T>
    T* FindObjectOfType() const {
        return static_cast<T*>(FindFirst(
            typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
            [](Component* c) -> void* { return dynamic_cast<T*>(c); }));
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachOfType(
            typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
            [&](Component* c) {
                if (includeInactive || c->sceneObject().activeInHierarchy())
                    out.push_back(dynamic_cast<T*>(c));
            });
        return out;
    }

    // The scene's single instance of T: the first active one found, then kept while it lives, active
    // or not, so that a hidden panel stays reachable.
    template <class T>
    T* FindSingle() const {
        Ref<Component>& kept = singles[typeid(T)];
        if (Component* c = kept.get()) return static_cast<T*>(c);
        T* found = FindObjectOfType<T>();
        kept = Ref<Component>(found);
        return found;
    }

    // The system of type T, made on first use.
    template <class T>
    T& GetSystem() {
        auto it = systems.find(typeid(T));
        if (it != systems.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        AddSystem(typeid(T), std::move(made));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems.find(typeid(T));
        return it == systems.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    const std::vector<SceneSystem*>& Systems() const { return orderedSystems; }

    // While building (a scene load or a template), new components wait to be woken until the whole
    // tree exists.
    void BeginBuild() { ++buildDepth; }
    void EndBuild();
    bool Building() const { return buildDepth > 0; }
    // Wakes every component built so far and runs Start for the whole scene: a loaded scene's first moments.
    void FinishLoading();

    // The frame loop's moments.
    void RunFixedUpdate(FrameProfile* profile = nullptr);
    void RunStart();
    void RunUpdate(FrameProfile* profile = nullptr);
    void RunRoutines();
    void RunLateUpdate(FrameProfile* profile = nullptr);
    void FlushDestroyed();

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopRoutinesOf(Component& owner);
    // Routines started and not yet ended or stopped.
    size_t RoutineCount() const { return routineById.size(); }
    size_t ComponentCount() const { return liveComponents; }
    // Objects made and not yet destroyed, active or not, at any depth.
    size_t ObjectCount() const { return liveObjects; }
    // Changes whenever an object or a component is added, removed or moved anywhere in the scene.
    uint64_t StructureVersion() const { return structureVersion; }
    // How many components the pass of `hook` walks: those whose class overrides it.
    size_t HookedCount(ComponentHook hook) const { return hookedLive[static_cast<size_t>(hook)]; }

    void DestroyLater(SceneObject& object);
    void DestroyLater(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);

private:
    friend class SceneObject;
    friend class Component;

    struct TypeBucket {
        std::type_index type;
        std::vector<Component*> members;
    };
    using IsA = bool (*)(Component*);
    using Cast = void* (*)(Component*);
    struct TypeQuery {
        std::vector<signed char> matches;  // per bucket: -1 unknown, 0 no, 1 yes
    };

    void* FindFirst(std::type_index type, IsA isA, Cast cast) const;
    template <class F>
    void ForEachOfType(std::type_index type, IsA isA, F&& visit) const {
        for (TypeBucket* b : MatchingBuckets(type, isA))
            for (Component* c : b->members)
                visit(c);
    }
    std::vector<TypeBucket*> MatchingBuckets(std::type_index type, IsA isA) const;

    void Register(Component& c, const std::type_info& type, uint8_t hooks);
    void Unregister(Component& c);
    void Wake(Component& c);
    void WakeTree(SceneObject& object);
    static std::vector<SceneObject*> BuiltTops(const std::vector<Ref<Component>>& built);
    void NotifyActiveChanged(SceneObject& object);
    void DestroyComponentNow(Component& c);
    // A change of shape at `at` (null: among the roots): bumps the versions up from there.
    void NoteChange(SceneObject* at);
    template <class Call>
    void RunPass(ComponentHook hook, FrameProfile* profile, Call call);
    void CompactPasses();
    void DestroyObjectTree(SceneObject& object);
    void AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system);
    void ResumeRoutine(RoutineState& state);
    void CleanRoutines();
    void CleanRoutinesIfWorthIt();
    void Retire(RoutineState& state);
    static bool IsReady(const RoutineState& state);

    std::string sceneName;
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Per hook, the components whose class overrides it, in the order they were added; a removed
    // one leaves a hole until the end of the frame, so that a pass under way never shifts.
    std::array<std::vector<Component*>, kComponentHookCount> hooked;
    std::array<size_t, kComponentHookCount> hookedLive{};
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> pendingWake;
    bool iteratingRoutines = false;
    size_t liveComponents = 0;
    size_t liveObjects = 0;
    bool needsCompaction = false;
    int buildDepth = 0;
    bool closing = false;
    uint64_t structureVersion = 0;

    mutable std::vector<std::unique_ptr<TypeBucket>> buckets;
    mutable std::unordered_map<std::type_index, size_t> bucketIndex;
    mutable std::unordered_map<std::type_index, TypeQuery> queries;
    mutable std::unordered_map<std::type_index, Ref<Component>> singles;

    std::vector<std::unique_ptr<RoutineState>> routines;
    std::unordered_map<uint64_t, RoutineState*> routineById;
    size_t retiredRoutines = 0;
    uint64_t nextRoutineId = 1;

    std::vector<Ref<SceneObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;

    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems;
    std::vector<SceneSystem*> orderedSystems;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}
