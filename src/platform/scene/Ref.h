#pragma once

#include <memory>
#include <type_traits>

// The liveness cell shared by an object and every reference to it.
struct Liveness {
    bool alive = true;
};

// Base of everything a Ref<T> may point at: scene objects and components.
class Object {
public:
    Object() : liveness(std::make_shared<Liveness>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { liveness->alive = false; }

    const std::shared_ptr<Liveness>& LivenessCell() const { return liveness; }

private:
    std::shared_ptr<Liveness> liveness;
};

// A non-owning reference that tests false once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : cell(other.Cell()), ptr(other.get()) {}

    void Reset(T* target = nullptr) {
        ptr = target;
        cell = target ? static_cast<const Object*>(target)->LivenessCell() : nullptr;
    }

    T* get() const { return cell && cell->alive ? ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::shared_ptr<Liveness>& Cell() const { return cell; }

private:
    std::shared_ptr<Liveness> cell;
    T* ptr = nullptr;
};

// A Ref of a base type cast down, empty when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}
