#pragma once

#include <functional>

#include "app/CommandLine.h"

// Plays the loaded scene with a fixed frame time and no window.
class HeadlessRunner {
public:
    // Returns the process exit code. `start` loads what is played once the screen has its real
    // size, so that whatever the scene reads of the screen while it is made is the true size; a
    // start that fails ends the run with 1.
    static int Run(const Options& options, const std::function<bool()>& start = {});
};
