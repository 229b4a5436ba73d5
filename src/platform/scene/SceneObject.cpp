/*
 * Implements the object tree: a node is owned by its parent's child list or, without a parent, by
 * the scene's root list. Moves within the tree edit those lists through SiblingList and report to
 * the scene with NoteChange. Activity is cached per object: SetActive and Reparent recompute it
 * for the subtree through RefreshActive, which has the scene notify the objects that changed.
 */
#include "scene/SceneObject.h"

#include <algorithm>

#include "scene/Log.h"
#include "scene/Scene.h"

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), ownerScene(&scene), xform(*this) {
    ++scene.liveObjects;
}

SceneObject::~SceneObject() {
    // Components may look at their children while they go; let them go first.
    components.clear();
    children.clear();
    --ownerScene->liveObjects;
}

SceneObject* SceneObject::Parent() const { return parentObject; }

SceneObject& SceneObject::CreateChild(std::string childName) {
    return ownerScene->CreateObject(std::move(childName), &xform);
}

void SceneObject::Attach(std::unique_ptr<Component> component, const std::type_info& type, uint8_t hooks) {
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    ownerScene->Register(c, type, hooks);
    ownerScene->NoteChange(this);
    // During a build the component only queues; woken now, it could run before the rest of its
    // tree exists.
    if (ownerScene->Building()) {
        ownerScene->pendingWake.emplace_back(&c);
        return;
    }
    if (hierarchyActive) ownerScene->Wake(c);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return parentObject ? parentObject->children : ownerScene->roots;
}

int SceneObject::SiblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::MoveToSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = SiblingIndex();
    if (from < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    // An index out of range, -1 included, means last. The target counts after the removal: in A B
    // C D, moving A to 2 gives B C A D.
    int to = index < 0 || index > last ? last : index;
    if (from == to) return;
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
    ownerScene->NoteChange(parentObject);
}

void SceneObject::Reparent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject) return;
    // Starts at newParent itself, so an object can't be put under itself either; a cycle would
    // make walks up the parents endless.
    for (SceneObject* p = newParent; p; p = p->parentObject) {
        if (p == this) {
            Log::Error("cannot parent '", name, "' under its own descendant '", newParent->name, "'");
            return;
        }
    }
    // Read before the links change, since these values derive from the old parents.
    Vec3 worldPos = xform.position();
    Quat worldRot = xform.rotation();
    Vec3 worldScale = xform.lossyScale();

    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& o) { return o.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    // The old branch is reported here and the new one below, because the two may share no
    // ancestor.
    ownerScene->NoteChange(parentObject);
    parentObject = newParent;
    xform.parentTransform = newParent ? &newParent->xform : nullptr;
    SiblingList().push_back(std::move(owned));
    ownerScene->NoteChange(this);

    if (worldPositionStays) {
        Vec3 parentScale = newParent ? newParent->xform.lossyScale() : Vec3::one();
        // A parent scale of 0 can't be divided out, so the world value is kept; otherwise world 2
        // under parent 4 gives local 0.5.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        xform.localScl = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                          div(worldScale.z, parentScale.z)};
        xform.MarkDirty();
        xform.SetRotation(worldRot);
        xform.SetPosition(worldPos);
    } else {
        xform.MarkDirty();
    }
    RefreshActive(newParent ? newParent->hierarchyActive : true);
}

namespace {
void CollectActivityChanges(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed);
}

void SceneObject::SetActive(bool active) {
    if (selfActive == active) return;
    selfActive = active;
    RefreshActive(parentObject ? parentObject->hierarchyActive : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    std::vector<SceneObject*> changed;
    CollectActivityChanges(*this, parentActive, changed);
    // Flags first, then notices, so that every hook sees the whole tree in its new state.
    for (SceneObject* o : changed) o->hierarchyActive = !o->hierarchyActive;
    for (SceneObject* o : changed) ownerScene->NotifyActiveChanged(*o);
}

namespace {
// Collects only objects whose cached flag differs from its new value, parents before children,
// which is why RefreshActive can simply flip them. A child switched off itself is left out when
// its parent turns on.
void CollectActivityChanges(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && o.activeSelf();
    if (now != o.activeInHierarchy()) changed.push_back(&o);
    for (auto& child : o.Children()) CollectActivityChanges(*child, now, changed);
}
}  // namespace

SceneObject* SceneObject::FindDeep(std::string_view objectName, bool includeInactive) {
    // Cuts the whole branch, as nothing under an inactive object counts as active.
    if (!includeInactive && !hierarchyActive) return nullptr;
    if (name == objectName) return this;
    for (auto& child : children)
        if (SceneObject* found = child->FindDeep(objectName, includeInactive)) return found;
    return nullptr;
}
