#include "app/DeviceSetup.h"

#include "device/DataDirectory.h"
#include "device/DeviceInfo.h"
#include "device/DeviceServices.h"
#include "scene/FrameLoop.h"

void SetUpDevice(const Options& options) {
    if (!options.dataDir.empty()) DataDirectory::Set(options.dataDir);
    if (!options.language.empty()) DeviceInfo::SetLanguageOverride(options.language);
    FrameLoop::AddService([] { DeviceServices::PollFrame(); });
}
