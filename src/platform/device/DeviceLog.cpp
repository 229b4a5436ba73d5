/*
 * Writes each log line to a replaceable sink or to stderr, one line at a time under one mutex.
 */
#include "platform/device/DeviceLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace dizor {

namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(std::string_view)>& LogSink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

}  // namespace

void DeviceLog(std::string_view message) {
    const std::lock_guard lock(LogMutex());
    if (LogSink()) {
        // Runs with the mutex held, so a sink must not log through here or replace itself: the
        // mutex is not recursive.
        LogSink()(message);
        return;
    }
    std::fprintf(stderr, "dizor: %.*s\n", static_cast<int>(message.size()), message.data());
}

void SetDeviceLogSink(std::function<void(std::string_view)> sink) {
    const std::lock_guard lock(LogMutex());
    LogSink() = std::move(sink);
}

}  // namespace dizor
