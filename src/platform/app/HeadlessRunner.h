#pragma once

#include "app/CommandLine.h"

// Plays the loaded scene with a fixed frame time and no window.
class HeadlessRunner {
public:
    // Returns the process exit code.
    static int Run(const Options& options);
};
