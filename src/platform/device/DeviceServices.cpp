/*
 * Pumps web requests first, then the main-thread queue, in one call.
 */
#include "device/DeviceServices.h"

#include "device/HttpRequest.h"
#include "device/MainThreadQueue.h"

void DeviceServices::PollFrame() {
    HttpRequest::Poll();
    MainThreadQueue::Main().Drain();
}
