#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

#include <string_view>
#include <vector>

#include "math/Mat4.h"
#include "math/Quat.h"
#include "math/Vec3.h"
#include "scene/Ref.h"

class SceneObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object within its parent. World values are
// derived from the parents and cached until the object or a parent moves. A Ref<Transform> tests
// false once its object is destroyed.
class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner; }

    const Vec3& localPosition() const { return localPos; }
    const Quat& localRotation() const { return localRot; }
    const Vec3& localScale() const { return localScl; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    // Both at once, with one walk over the children where the two calls take two.
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& r);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return localRot.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    void SetPositionAndRotation(const Vec3& p, const Quat& r);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void SetForward(const Vec3& f) { SetRotation(Quat::LookRotation(f)); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(const Vec3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return Quat::Inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulers, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3::up());

    Transform* parent() const { return parentTransform; }
    Transform* root();
    // Moves this object under `newParent` (nullptr: a root of its scene). With `worldPositionStays`
    // the world pose is kept and the local one recomputed.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Changes whenever the world pose of this transform may have changed; lets systems skip
    // unchanged objects. The latest stamp along the way to the root: a move stamps only the
    // transform moved, and its whole subtree reads as changed without being visited.
    uint64_t version() const {
        uint64_t v = stamp;
        for (const Transform* p = parentTransform; p; p = p->parentTransform)
            v = std::max(v, p->stamp);
        return v;
    }

private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    void MarkSubtreeDirty();
    void UpdateWorld() const;

    SceneObject* owner;
    Transform* parentTransform = nullptr;
    Vec3 localPos;
    Quat localRot;
    Vec3 localScl = Vec3::one();
    mutable Mat4 worldMatrix;
    mutable Quat worldRot;
    // A dirty transform's descendants are all dirty too (a world pose is only ever brought up to
    // date after its parent's), which lets marking stop at the first one already dirty.
    mutable bool dirty = true;
    uint64_t stamp = NextStamp();

    static uint64_t NextStamp() { return stamps.fetch_add(1, std::memory_order_relaxed) + 1; }
    static inline std::atomic<uint64_t> stamps{0};
};
