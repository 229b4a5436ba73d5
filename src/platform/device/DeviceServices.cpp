#include "platform/device/DeviceServices.h"

#include "platform/device/HttpRequest.h"
#include "platform/device/MainThreadQueue.h"

namespace dizor {

void DeviceServices::PollFrame() {
    HttpRequest::Poll();
    MainThreadQueue::Main().Drain();
}

}  // namespace dizor
