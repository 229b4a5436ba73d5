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

void PointerQueue::Push(const PointerEvent& e) {
    std::lock_guard lock(QueueMutex());
    Pending().push_back(e);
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
