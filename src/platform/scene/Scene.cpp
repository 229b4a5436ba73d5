/*
 * Owns the object tree and drives its components' life cycle, the frame passes and the routines.
 * Components queued during a build are woken by EndBuild, Wake queues them for RunStart, and only
 * started ones get the update hooks. DestroyLater queues a removal that FlushDestroyed carries out
 * through DestroyNow, which the destructor calls directly. Hooks may change the scene while a list
 * is being walked, so much of the code relies on indices, Ref checks, moved-out batches and null
 * holes.
 */
#include "scene/Scene.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

#include "scene/FrameProfile.h"
#include "scene/Log.h"
#include "scene/Time.h"

Scene::Scene(std::string name) : sceneName(std::move(name)) {}

Scene::~Scene() {
    closing = true;
    for (SceneSystem* s : orderedSystems)
        s->OnSceneClosing(*this);
    // The list is read afresh each time, as DestroyNow removes the root it is given.
    while (!roots.empty())
        DestroyNow(*roots.back());
    // Frees the remaining coroutine frames, and whatever their locals hold, while the systems
    // still exist.
    routines.clear();
    // Systems go last: components talk to them while they are destroyed.
    orderedSystems.clear();
    systems.clear();
}

// The new object goes into its parent's children, or into roots without a parent, and takes over
// the parent's active state. The returned reference outlasts growth of those lists, because they
// hold pointers and not the objects themselves.
SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    if (parent) {
        SceneObject& p = parent->sceneObject();
        o.parentObject = &p;
        o.xform.parentTransform = parent;
        o.hierarchyActive = p.hierarchyActive;
        p.children.push_back(std::move(owned));
        NoteChange(&p);
    } else {
        roots.push_back(std::move(owned));
        NoteChange(nullptr);
    }
    return o;
}

// Raises the scene's version and that of `at` and each of its ancestors, so an unchanged
// treeVersion means no change was noted in that subtree. Null stands for the root list and raises
// the scene's version alone.
void Scene::NoteChange(SceneObject* at) {
    ++structureVersion;
    for (SceneObject* o = at; o; o = o->parentObject)
        ++o->treeVersion;
}

// A root with the name wins over any descendant: with roots A and B, where A also has a child B,
// Find("B") returns the root.
SceneObject* Scene::Find(std::string_view name) const {
    for (auto& r : roots)
        if (r->name == name) return r.get();
    for (auto& r : roots)
        if (SceneObject* found = r->FindDeep(name, true)) return found;
    return nullptr;
}

SceneObject& Scene::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    BeginBuild();
    SceneObject& o = CreateObject(tmpl.name(), parent);
    tmpl.Build(o);
    // The pose is set before EndBuild, so components whose waking was put off see their final
    // place in Awake.
    o.transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return o;
}

SceneObject& Scene::Instantiate(const Template& tmpl, Transform* parent) {
    BeginBuild();
    SceneObject& o = CreateObject(tmpl.name(), parent);
    tmpl.Build(o);
    EndBuild();
    return o;
}

void Scene::EndBuild() {
    // Only the outermost build wakes anything: with depth 2 the first call leaves 1 and returns,
    // and the second reaches 0 and goes on. A call with no build open does nothing.
    if (buildDepth == 0 || --buildDepth > 0) return;
    // Taken out first, so that a build started from an Awake gathers its own list.
    std::vector<Ref<Component>> woken = std::move(pendingWake);
    pendingWake.clear();
    for (SceneObject* top : BuiltTops(woken))
        WakeTree(*top);
}

namespace {
// Lists the index of each object from the root down to `o`. If the root gives 0 and its child
// gives 2, the child's path is {0, 2}; comparing such paths puts objects in depth-first order.
std::vector<int> TreePath(const SceneObject& o, int (*index)(const SceneObject&)) {
    std::vector<int> path;
    for (const SceneObject* p = &o; p; p = p->Parent())
        path.push_back(index(*p));
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

// The highest objects holding a component built in this pass, in the scene's order: waking their
// subtrees wakes all that was built, parents first, without walking what was there before.
std::vector<SceneObject*> Scene::BuiltTops(const std::vector<Ref<Component>>& built) {
    std::unordered_set<const SceneObject*> holders;
    for (const auto& ref : built)
        if (ref) holders.insert(&ref->sceneObject());
    std::vector<SceneObject*> tops;
    std::unordered_set<const SceneObject*> seen;
    for (const auto& ref : built) {
        if (!ref) continue;
        SceneObject* top = &ref->sceneObject();
        // Climbs all the way to the root and keeps the last holder met. In A/B/C with built
        // components on A and C only, the gap at B does not stop C from ending up under A.
        for (SceneObject* o = top->parentObject; o; o = o->parentObject)
            if (holders.contains(o)) top = o;
        if (seen.insert(top).second) tops.push_back(top);
    }
    if (tops.size() < 2) return tops;
    auto index = [](const SceneObject& o) { return o.SiblingIndex(); };
    std::vector<std::pair<std::vector<int>, SceneObject*>> ordered;
    for (SceneObject* t : tops)
        ordered.emplace_back(TreePath(*t, index), t);
    // Paths compare element by element, so {0, 2} comes before {1}.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < tops.size(); ++i)
        tops[i] = ordered[i].second;
    return tops;
}

// Runs the phases in order over the whole scene: every pending Awake and OnEnable, then Start,
// then OnLoaded, so a system's OnLoaded finds the loaded components already started.
void Scene::FinishLoading() {
    EndBuild();
    RunStart();
    // Walks a copy, so OnLoaded may add systems; those are not called in this round.
    for (SceneSystem* s : std::vector<SceneSystem*>(orderedSystems))
        s->OnLoaded(*this);
}

// Wakes an object's own components before its children. An inactive subtree is left alone, to be
// woken through NotifyActiveChanged when it becomes active.
void Scene::WakeTree(SceneObject& object) {
    if (!object.hierarchyActive) return;
    Ref<SceneObject> alive(object);
    for (size_t i = 0; i < object.components.size() && alive; ++i) {
        Component& c = *object.components[i];
        if (!c.awoken && object.hierarchyActive) Wake(c);
    }
    // `alive` is tested before the size, because an Awake may have destroyed the object that holds
    // this list.
    for (size_t i = 0; alive && i < object.children.size(); ++i)
        WakeTree(*object.children[i]);
}

// Brings a component to its awake and enabled state and queues it for Start. Calling it again is
// harmless: each step has its own flag, and RunStart passes over a component queued twice.
void Scene::Wake(Component& c) {
    Ref<Component> alive(c);
    if (!c.awoken) {
        // Set before the call, so that a Wake reached from inside Awake does not run it a second
        // time.
        c.awoken = true;
        c.Awake();
    }
    // Awake may have destroyed this component or deactivated its object, and then OnEnable must
    // not follow.
    if (!alive || c.destroyPending || !c.owner->hierarchyActive) return;
    if (c.isEnabled && !c.enableNotified) {
        // Records that OnEnable was given, so that exactly one OnDisable answers it.
        c.enableNotified = true;
        c.OnEnable();
    }
    if (alive && !c.started) pendingStart.emplace_back(&c);
}

// Reacts to a hierarchyActive that has already been changed, for this object's own components
// only. The flag is read anew for each component, since a hook may switch it back.
void Scene::NotifyActiveChanged(SceneObject& object) {
    Ref<SceneObject> alive(object);
    for (size_t i = 0; alive && i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (object.hierarchyActive) {
            // Woken with what is being built, once it is whole.
            if (Building() && !c.awoken) {
                pendingWake.emplace_back(&c);
                continue;
            }
            Wake(c);
        } else {
            if (c.enableNotified) {
                c.enableNotified = false;
                c.OnDisable();
            }
            // Deactivation ends routines for good; activating the object again does not restart
            // them.
            if (!c.routineIds.empty()) StopRoutinesOf(c);
        }
    }
}

// Files a component under its exact type and in one pass list for each hook bit. With hooks = 5
// (binary 101) it joins lists 0 and 2.
void Scene::Register(Component& c, const std::type_info& type, uint8_t hooks) {
    std::type_index key(type);
    auto it = bucketIndex.find(key);
    size_t id;
    if (it == bucketIndex.end()) {
        id = buckets.size();
        // Buckets live on the heap so that pointers to them hold when the vector grows.
        buckets.push_back(std::make_unique<TypeBucket>(TypeBucket{key, {}}));
        bucketIndex.emplace(key, id);
    } else {
        id = it->second;
    }
    buckets[id]->members.push_back(&c);
    c.bucketId = id;
    c.hooks = hooks;
    for (size_t h = 0; h < hooked.size(); ++h) {
        if (!(hooks & (1u << h))) continue;
        // Remembering the position lets Unregister clear the entry without searching the list.
        c.hookSlots[h] = hooked[h].size();
        hooked[h].push_back(&c);
        ++hookedLive[h];
    }
    ++liveComponents;
}

void Scene::Unregister(Component& c) {
    auto& members = buckets[c.bucketId]->members;
    auto it = std::find(members.begin(), members.end(), &c);
    if (it != members.end()) members.erase(it);
    for (size_t h = 0; h < hooked.size(); ++h) {
        if (!(c.hooks & (1u << h))) continue;
        // Leaves a hole instead of erasing: a RunPass in progress would otherwise skip the
        // component that moved into this place. CompactPasses closes the holes later.
        hooked[h][c.hookSlots[h]] = nullptr;
        --hookedLive[h];
        needsCompaction = true;
    }
    c.hooks = 0;
    --liveComponents;
}

// Returns the buckets whose type is, or derives from, the one asked for. Answers are cached for
// each queried type: -1 is not yet known, 0 is no, 1 is yes. New buckets extend the cache with -1.
std::vector<Scene::TypeBucket*> Scene::MatchingBuckets(std::type_index type, IsA isA) const {
    TypeQuery& q = queries[type];
    if (q.matches.size() < buckets.size()) q.matches.resize(buckets.size(), -1);
    std::vector<TypeBucket*> out;
    for (size_t i = 0; i < buckets.size(); ++i) {
        TypeBucket& b = *buckets[i];
        if (q.matches[i] < 0) {
            // isA needs an object to test, so an empty bucket stays undecided until it has a
            // member. One member answers for the whole bucket, as all share an exact type.
            if (b.members.empty()) continue;
            q.matches[i] = b.type == type || isA(b.members.front()) ? 1 : 0;
        }
        if (q.matches[i] == 1) out.push_back(&b);
    }
    return out;
}

// Passes over components that are pending destruction or on inactive objects, but does return
// disabled ones. Within a bucket the earliest registered wins.
void* Scene::FindFirst(std::type_index type, IsA isA, Cast cast) const {
    // The exact type is the common case (single instances); look there first.
    auto exact = bucketIndex.find(type);
    if (exact != bucketIndex.end()) {
        for (Component* c : buckets[exact->second]->members)
            if (c->owner->hierarchyActive && !c->destroyPending) return cast(c);
    }
    for (TypeBucket* b : MatchingBuckets(type, isA)) {
        if (b->type == type) continue;
        for (Component* c : b->members)
            if (c->owner->hierarchyActive && !c->destroyPending) return cast(c);
    }
    return nullptr;
}

void Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system) {
    SceneSystem* raw = system.get();
    systems.emplace(type, std::move(system));
    // upper_bound places a system after those of equal Order: adding 10 to 0, 10, 20 puts it at
    // index 2, so ties keep the order in which they were added.
    auto pos = std::upper_bound(orderedSystems.begin(), orderedSystems.end(), raw,
                                [](SceneSystem* a, SceneSystem* b) { return a->Order() < b->Order(); });
    orderedSystems.insert(pos, raw);
}

// Indexed, not iterated: a hook may add components (which join the end of the list, unstarted,
// and so wait for the next frame) or remove them (which leaves a hole) while the pass runs.
// With a profile, each call is timed under its component's type.
template <class Call>
void Scene::RunPass(ComponentHook hook, FrameProfile* profile, Call call) {
    std::vector<Component*>& list = hooked[static_cast<size_t>(hook)];
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Tested at each step, as an earlier call in the same pass may have disabled, deactivated
        // or removed this component.
        if (!c || !c->started || !c->isEnabled || !c->owner->hierarchyActive) continue;
        if (!profile) {
            call(*c);
            continue;
        }
        // The type name is taken before the call, since the hook may destroy the component.
        ProfileScope timed(profile, typeid(*c).name());
        call(*c);
    }
}

void Scene::RunFixedUpdate(FrameProfile* profile) {
    RunPass(ComponentHook::FixedUpdate, profile, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunStart() {
    // Starting may create components that want starting too; they wait for the next frame's pass
    // unless made before this pass began.
    std::vector<Ref<Component>> batch = std::move(pendingStart);
    pendingStart.clear();
    for (auto& ref : batch) {
        Component* c = ref.get();
        // A component may be queued more than once, through repeated enabling, or be destroyed
        // while it waits.
        if (!c || c->started || c->destroyPending) continue;
        if (!c->isActiveAndEnabled()) continue;  // started when it is next enabled
        // Set before the call, so a Wake during Start does not queue the component again.
        c->started = true;
        c->Start();
    }
}

void Scene::RunUpdate(FrameProfile* profile) {
    RunPass(ComponentHook::Update, profile, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate(FrameProfile* profile) {
    RunPass(ComponentHook::LateUpdate, profile, [](Component& c) { c.LateUpdate(); });
}

// Runs the routine at once, up to its first suspension. The handle comes back empty if it was
// refused or has already ended.
RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.owner->hierarchyActive || owner.destroyPending) {
        Log::Warning("routine not started: '", owner.name(), "' is inactive or being destroyed");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.root = std::move(routine);
    // The promise keeps a raw pointer to the state, which stays valid because the list holds
    // states by unique_ptr.
    s.root.RawHandle().promise().state = &s;
    s.leaf = s.root.RawHandle();
    s.owner = &owner;
    s.id = nextRoutineId++;
    // Indexed before the first resume, so that the routine can already be stopped from within its
    // first step.
    owner.routineIds.push_back(s.id);
    routineById.emplace(s.id, &s);
    routines.push_back(std::move(state));
    RoutineHandle handle{s.id};
    ResumeRoutine(s);
    // Read before the sweep, which may free `s`.
    bool ended = s.retired;
    CleanRoutinesIfWorthIt();
    return ended ? RoutineHandle{} : handle;
}

// Takes a routine out of the index and away from its owner but keeps its coroutine frame, since
// the routine may be stopping itself and still be executing. The early return keeps it from being
// counted twice.
void Scene::Retire(RoutineState& s) {
    if (s.retired) return;
    s.retired = true;
    routineById.erase(s.id);
    if (s.owner) std::erase(s.owner->routineIds, s.id);
    s.owner = nullptr;
    ++retiredRoutines;
}

void Scene::CleanRoutines() {
    if (retiredRoutines == 0) return;
    // A running routine must keep its frame, so it stays in the list and is counted again below.
    std::erase_if(routines, [](auto& r) { return r->retired && !r->running; });
    retiredRoutines = 0;
    for (auto& r : routines)
        if (r->retired) ++retiredRoutines;
}

// With 33 retired, a list of 60 is swept (66 > 60) and one of 70 is not. RunRoutines walks by
// index, so nothing is swept during it.
void Scene::CleanRoutinesIfWorthIt() {
    // Ended routines are swept in bulk, so that starting and stopping stay constant-time.
    if (!iteratingRoutines && retiredRoutines > 32 && retiredRoutines * 2 > routines.size()) CleanRoutines();
}

void Scene::ResumeRoutine(RoutineState& s) {
    s.running = true;
    // Cleared before resuming, because the next co_await writes the new wait during the call.
    s.wait = {};
    s.leaf.resume();
    s.running = false;
    // A routine stopped while it runs still goes on to its next suspension; resuming ends here.
    if (s.finished || s.stopped) Retire(s);
}

// Empties the caller's handle in any case; an id no longer in the index is ignored.
void Scene::StopRoutine(RoutineHandle& handle) {
    uint64_t id = handle.id;
    handle = {};
    auto it = routineById.find(id);
    if (it == routineById.end()) return;
    RoutineState& s = *it->second;
    s.stopped = true;
    Retire(s);
    CleanRoutinesIfWorthIt();
}

void Scene::StopRoutinesOf(Component& owner) {
    // Moved out because Retire erases from owner.routineIds, which would disturb this loop.
    std::vector<uint64_t> ids = std::move(owner.routineIds);
    owner.routineIds.clear();
    for (uint64_t id : ids) {
        auto it = routineById.find(id);
        if (it == routineById.end()) continue;
        it->second->stopped = true;
        Retire(*it->second);
    }
    CleanRoutinesIfWorthIt();
}

bool Scene::IsReady(const RoutineState& s) {
    const RoutineWait& w = s.wait;
    // A wait can end only in a later frame than it began, even for Seconds(0), so a routine
    // advances by one wait at most in a frame.
    if (Time::frameCount <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Time:
            // The small tolerance absorbs float rounding: a wait until 2.5 ends at time 2.499995
            // and not a frame late.
            return Time::time + 1e-5f >= w.until;
        case RoutineWait::Kind::Predicate:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

void Scene::RunRoutines() {
    iteratingRoutines = true;
    // Routines started during the pass join behind `count`; they have already run their first step
    // and wait for a later pass.
    size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        RoutineState& s = *routines[i];
        if (s.retired || s.running) continue;
        if (IsReady(s)) ResumeRoutine(s);
    }
    iteratingRoutines = false;
    CleanRoutines();
}

void Scene::DestroyLater(SceneObject& object) {
    if (object.destroyPending) return;
    object.destroyPending = true;
    destroyObjects.emplace_back(&object);
}

void Scene::DestroyLater(Component& component) {
    if (component.destroyPending) return;
    // Marked at once, so FindFirst and StartRoutine refuse it from now on, while RunPass goes on
    // calling its hooks until the flush.
    component.destroyPending = true;
    destroyComponents.emplace_back(&component);
}

// Destroys what is queued, components before objects. Call it between passes, because compaction
// shifts the positions RunPass walks.
void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; a few rounds settle it.
    for (int round = 0; round < 8 && (!destroyObjects.empty() || !destroyComponents.empty()); ++round) {
        // Moved out so that whatever OnDestroy queues lands in a fresh list for the next round;
        // anything left after eight rounds waits for the next flush.
        auto comps = std::move(destroyComponents);
        destroyComponents.clear();
        for (auto& ref : comps)
            if (ref) DestroyNow(*ref);
        auto objs = std::move(destroyObjects);
        destroyObjects.clear();
        // The Ref test matters when a parent and its child are both queued: destroying the parent
        // frees the child too.
        for (auto& ref : objs)
            if (ref) DestroyNow(*ref);
    }
    if (needsCompaction) CompactPasses();
}

// Closes the holes and keeps the call order: [A, null, B] becomes [A, B], and B's slot goes from 2
// to 1.
void Scene::CompactPasses() {
    for (size_t h = 0; h < hooked.size(); ++h) {
        std::vector<Component*>& list = hooked[h];
        if (list.size() == hookedLive[h]) continue;
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->hookSlots[h] = i;
    }
    needsCompaction = false;
}

// Gives the closing hooks and detaches the component from the scene, but leaves freeing it to the
// caller. One that was never awoken gets no OnDestroy.
void Scene::DestroyComponentNow(Component& c) {
    if (c.enableNotified) {
        c.enableNotified = false;
        c.OnDisable();
    }
    if (c.awoken) c.OnDestroy();
    // Retiring clears the routines' owner pointers, which must happen before the component is
    // freed.
    if (!c.routineIds.empty()) StopRoutinesOf(c);
    Unregister(c);
}

void Scene::DestroyNow(Component& c) {
    // Fetched first, because `c` no longer exists after the erase below.
    SceneObject& o = *c.owner;
    c.destroyPending = true;
    DestroyComponentNow(c);
    auto it = std::find_if(o.components.begin(), o.components.end(), [&c](auto& p) { return p.get() == &c; });
    if (it != o.components.end()) o.components.erase(it);
    NoteChange(&o);
}

// Runs the closing hooks for the whole subtree, children first, and frees nothing, so each hook
// still finds the tree's objects in memory.
void Scene::DestroyObjectTree(SceneObject& object) {
    object.destroyPending = true;
    for (auto& child : object.children)
        DestroyObjectTree(*child);
    for (auto& comp : object.components) {
        comp->destroyPending = true;
        DestroyComponentNow(*comp);
    }
}

void Scene::DestroyNow(SceneObject& object) {
    DestroyObjectTree(object);
    auto& list = object.SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&object](auto& o) { return o.get() == &object; });
    if (it == list.end()) return;
    // Ownership is taken out before the erase, so the object is still there for NoteChange to read
    // its parent and is freed last, once the tree no longer lists it.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    NoteChange(object.parentObject);
    owned.reset();
}
