#include "ui/PointerQueue.h"

#include <mutex>

namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}

std::vector<PointerEvent>& Pending() {
    static std::vector<PointerEvent> q;
    return q;
}
}  // namespace

// A scene with no interface never drains the queue; it keeps only the latest events.
constexpr size_t kMaxPending = 1024;

void PointerQueue::Push(const PointerEvent& e) {
    std::lock_guard lock(QueueMutex());
    auto& q = Pending();
    if (q.size() >= kMaxPending) q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(q.size() / 2));
    q.push_back(e);
}

std::vector<PointerEvent> PointerQueue::Drain() {
    std::lock_guard lock(QueueMutex());
    std::vector<PointerEvent> out;
    out.swap(Pending());
    return out;
}

void PointerQueue::Clear() {
    std::lock_guard lock(QueueMutex());
    Pending().clear();
}
