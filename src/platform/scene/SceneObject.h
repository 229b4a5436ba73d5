#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Transform.h"

class Scene;

// A node of the scene: a name, a layer, an active flag, a transform, its components and
// its children, all of which it owns.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    int layer = 0;

    Scene& scene() const { return *ownerScene; }
    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool active);

    // A new child object, active, at the parent's origin.
    SceneObject& CreateChild(std::string childName);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), typeid(T), HooksOverriddenBy<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    // This object first, then up its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    SceneObject* Parent() const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // A descendant by exact name, itself first, depth first.
    SceneObject* FindDeep(std::string_view objectName, bool includeInactive = true);

    bool IsDestroyPending() const { return destroyPending; }
    // Changes whenever an object or a component is added to, removed from or moved within this
    // object's subtree (itself included), so that what was looked up in it can be kept until then.
    uint64_t TreeVersion() const { return treeVersion; }

private:
    friend class Transform;
    friend class Scene;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !hierarchyActive) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children) child->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component, const std::type_info& type, uint8_t hooks);
    void Reparent(SceneObject* newParent, bool worldPositionStays);
    int SiblingIndex() const;
    void MoveToSiblingIndex(int index);
    void RefreshActive(bool parentActive);
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();

    Scene* ownerScene;
    Transform xform;
    SceneObject* parentObject = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool selfActive = true;
    bool hierarchyActive = true;
    bool destroyPending = false;
    uint64_t treeVersion = 0;
};
