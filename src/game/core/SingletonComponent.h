#pragma once

#include "game/core/TypeName.h"
#include "scene/Engine.h"

// Base of every single-instance component. `Ins` finds the instance in the given scene (a
// component asks its own: `Ins(scene())`) even before the instance's own Awake has run, so
// components may reach each other in any order, and two scenes alive at once never see each
// other's instances.
template <class T>
class SingletonComponent : public Component {
public:
    static T* Ins(const Scene& scene) {
        T* found = scene.FindSingle<T>();
        if (!found) Log::Info(TypeName(typeid(T)), "is nothing");
        return found;
    }

    // True if this is the instance; otherwise this component (only) is destroyed.
    bool CheckInstance() {
        if (Ins(scene()) == static_cast<T*>(this)) return true;
        Destroy(static_cast<Component&>(*this));
        return false;
    }

    virtual void SubAwake() {}

    void Awake() override {
        CheckInstance();
        SubAwake();
    }
};
