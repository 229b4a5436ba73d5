#pragma once

#include <functional>
#include <string_view>

namespace dizor {

// The device services' own log line, kept private to this folder until the engine's
// log exists; then DeviceLog forwards there and the sink below goes away.
// Lines go to stderr prefixed with "dizor: " unless a sink is set. Safe from any thread.
void DeviceLog(std::string_view message);

// Routes every DeviceLog line to `sink` instead of stderr; an empty function restores stderr.
void SetDeviceLogSink(std::function<void(std::string_view)> sink);

}  // namespace dizor
