#pragma once

#include <functional>
#include <vector>

// A list of listeners that a control calls (a button's click, a toggle's new value).
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        // A listener may add listeners; the ones present now are the ones called.
        const auto now = listeners;
        for (const auto& l : now)
            l(args...);
    }

private:
    std::vector<Listener> listeners;
};
