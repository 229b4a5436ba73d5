#pragma once

#include "game/core/TypeName.h"
#include "scene/Engine.h"

// Base of every single-instance component. `Ins` finds the instance in the playing scene even
// before the instance's own Awake has run, so components may reach each other in any order.
template <class T>
class SingletonComponent : public Component {
public:
    static T* Ins() {
        if (T* cached = instance.get()) return cached;
        Scene* scene = Scene::Current();
        T* found = scene ? scene->FindObjectOfType<T>() : nullptr;
        if (!found) {
            Log::Info(TypeName(typeid(T)), "is nothing");
            return nullptr;
        }
        instance = Ref<T>(found);
        return found;
    }

    // True if this is the instance; otherwise this component (only) is destroyed.
    bool CheckInstance() {
        if (Ins() == static_cast<T*>(this)) return true;
        Destroy(static_cast<Component&>(*this));
        return false;
    }

    virtual void SubAwake() {}

    void Awake() override {
        CheckInstance();
        SubAwake();
    }

private:
    static inline Ref<T> instance;
};
