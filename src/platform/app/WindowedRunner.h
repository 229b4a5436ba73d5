#pragma once

#include "app/CommandLine.h"

// Plays the loaded scene in a window at the measured frame time; where no window can be opened it
// says so and plays headless instead.
class WindowedRunner {
public:
    // Returns the process exit code.
    static int Run(const Options& options);
};
