#pragma once

#include <concepts>
#include <cstdint>

class Component;

// The per-frame hooks whose passes walk only the components that override them.
enum class ComponentHook : uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr int kComponentHookCount = 3;

namespace component_hooks {
// True only when T's hook is Component's own empty one: an override anywhere below Component
// (a private one too, which cannot be named from here) makes the name mean something else.
template <class T>
concept KeepsUpdate = requires {
    { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept KeepsFixedUpdate = requires {
    { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept KeepsLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};

constexpr uint8_t Bit(ComponentHook hook) { return static_cast<uint8_t>(1u << static_cast<unsigned>(hook)); }
}  // namespace component_hooks

// The hooks that class T overrides, one bit per ComponentHook.
template <class T>
constexpr uint8_t HooksOverriddenBy() {
    using namespace component_hooks;
    return (KeepsFixedUpdate<T> ? 0 : Bit(ComponentHook::FixedUpdate)) |
           (KeepsUpdate<T> ? 0 : Bit(ComponentHook::Update)) | (KeepsLateUpdate<T> ? 0 : Bit(ComponentHook::LateUpdate));
}
