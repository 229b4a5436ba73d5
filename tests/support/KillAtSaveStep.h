#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "device/KeyValueStore.h"

// How a child run by KillAtSaveStep ended.
struct SaveKill {
    bool killedAtStep = false;  // false: it ran out of saves before the chosen one and exited
    int exitCode = -1;          // when it exited: 0 unless its saves failed
};

// Forks a child that runs `saves` and kills it with SIGKILL when a save in it reaches `step` for
// the `nth` time (from 1). The child says so through a pipe and then stands still, so the kill
// lands at that step exactly, however fast or slow the disk is.
template <class Saves>
SaveKill KillAtSaveStep(KeyValueStore::SaveStep step, int nth, Saves saves) {
    int reached[2];
    if (pipe(reached) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        // Never outlives a test run that was itself killed while the child stood still.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(reached[0]);
        int seen = 0;
        KeyValueStore::SetSaveProbe([&](KeyValueStore::SaveStep at) {
            if (at != step || ++seen != nth) return;
            if (write(reached[1], "k", 1) != 1) _exit(3);
            for (;;) pause();
        });
        _exit(saves() ? 0 : 2);
    }
    close(reached[1]);
    char signal = 0;
    // End of file instead of a byte: the child exited without reaching the step.
    const bool atStep = read(reached[0], &signal, 1) == 1;
    close(reached[0]);
    if (atStep) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    SaveKill outcome;
    outcome.killedAtStep = atStep && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

// One kill of a table of them: at the `nth` save's `step`, after which the next start should read
// what the `expected`-th save wrote (0: what was there before the child).
struct SaveKillCase {
    KeyValueStore::SaveStep step;
    int nth;
    int expected;
};

inline std::string SaveStepName(KeyValueStore::SaveStep step) {
    switch (step) {
        case KeyValueStore::SaveStep::Began: return "began";
        case KeyValueStore::SaveStep::Wrote: return "wrote";
        case KeyValueStore::SaveStep::Committing: return "committing";
        case KeyValueStore::SaveStep::Committed: return "committed";
    }
    return "?";
}
