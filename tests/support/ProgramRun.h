#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// A command run to its exit by the shell, with what it printed on both streams.
struct ProgramExit {
    int code = -1;
    std::string output;
};

inline ProgramExit RunProgram(const std::string& command) {
    ProgramExit run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        run.output.append(buf, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
