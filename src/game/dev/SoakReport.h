#pragma once

#include <string>

class CommandLine;
class Scene;

// The record of a long unattended run, as plain lines a script reads: every so many seconds of
// game time a `sample` line (game time, frames, resident memory, the longest frame since the last
// sample, every live count, what has happened in play so far) and, once the run has ended, an
// `end` line with what happened in play and the exit code. A run that crashes leaves no `end` line.
class SoakReport {
public:
    static void RegisterOptions(CommandLine& commandLine);
    // Starts sampling from the next frame on, when the command line asked for a report.
    static void StartIfRequested();
    // The last sample and the `end` line; nothing when no report was asked for.
    static void Finish(int exitCode);

    // The longest frame since the last sample, by the wall clock and by the frame loop's
    // processor time.
    struct Longest {
        double wallMs = 0.0;
        double cpuMs = 0.0;
    };
    // One `sample` line of `scene` as it is now, without the newline.
    static std::string SampleLine(const Scene& scene, Longest longest);
};
