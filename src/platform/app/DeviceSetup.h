#pragma once

#include "app/CommandLine.h"

// Applies the device options (data folder, language, advertisement fill) and has the frame loop
// poll the device services (web requests, callbacks queued for the frame-loop thread) every frame.
void SetUpDevice(const Options& options);
