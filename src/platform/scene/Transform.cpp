/*
 * Keeps local position, rotation and scale as the source and derives the world matrix and rotation
 * on demand. Setters, world ones included, end up writing local values and calling MarkDirty; the
 * next read of a world pose goes through UpdateWorld. Hierarchy changes are handed to the owning
 * SceneObject, which keeps the child order.
 */
#include "scene/Transform.h"

#include "scene/SceneObject.h"

void Transform::MarkDirty() {
    // Taken even when already dirty, so that version() still moves on when the marking below stops
    // early.
    stamp = NextStamp();
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    if (dirty) return;
    dirty = true;
    for (auto& child : owner->children)
        child->transform().MarkSubtreeDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty) return;
    Mat4 local = Mat4::TRS(localPos, localRot, localScl);
    if (parentTransform) {
        // Asking the parent first brings the whole chain above up to date, so a clean transform
        // has no dirty ancestor.
        worldMatrix = parentTransform->localToWorldMatrix() * local;
        worldRot = (parentTransform->rotation() * localRot).Normalized();
    } else {
        worldMatrix = local;
        worldRot = localRot;
    }
    dirty = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPos = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& r) {
    localRot = r.Normalized();
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& r) {
    localPos = p;
    localRot = r.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScl = s;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRot;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScl;
    // Multiplies per axis and ignores rotation: local 2 under parents of 3 and 0.5 gives 3.
    for (Transform* p = parentTransform; p; p = p->parentTransform)
        s = Vec3::Scale(s, p->localScl);
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& r) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parentTransform ? Quat::Inverse(parentTransform->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    // Undo translation, rotation, then scale, without a general matrix inverse.
    Vec3 local = Quat::Inverse(rotation()) * (p - position());
    Vec3 s = lossyScale();
    // A zero scale flattens its axis, so the coordinate becomes 0. Unrotated, with origin x 10 and
    // scale 2, world x 14 gives 2.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(local.x, s.x), safeDiv(local.y, s.y), safeDiv(local.z, s.z)};
}

void Transform::Translate(const Vec3& delta, Space space) {
    // Self turns delta by the rotation but doesn't scale it, so its length stays in world units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulers, Space space) {
    Quat q = Quat::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRot * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRot * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // With the target almost at this position there is no usable direction, so the rotation stays.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform)
        t = t->parentTransform;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner->Reparent(newParent ? &newParent->sceneObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return static_cast<int>(owner->children.size());
}

Transform& Transform::GetChild(int index) const {
    // An index out of range throws; a negative one becomes a huge size_t and throws too.
    return owner->children.at(static_cast<size_t>(index))->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first child of that name and doesn't try a later namesake if the rest of the
        // path fails. An empty path returns this transform.
        for (auto& child : t->owner->children) {
            if (child->name == name) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    return owner->SiblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    owner->MoveToSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
    owner->MoveToSiblingIndex(-1);
}

void Transform::DetachChildren() {
    // Each SetParent takes the child off this list, which ends the loop. Going from the back, A B
    // C join the roots as C, B, A.
    while (!owner->children.empty())
        owner->children.back()->transform().SetParent(nullptr, true);
}
