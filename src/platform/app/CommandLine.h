#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The engine's options. The game's own options live with the game, which adds them to the
// command line (see CommandLine::Add) and keeps their values itself.
struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;  // -1: run until the window closes (headless: a default count)
    float dt = 1.0f / 60.0f;
    bool seedGiven = false;
    unsigned seed = 0;
    std::string scene;
    std::string dataDir;
    std::string language;
    bool showNavMesh = false;
    int width = 1280;  // window, or headless frame, size in pixels
    int height = 720;
    bool fullscreen = false;
    std::string screenshot;  // PNG of the last frame
    std::string replay;      // JSON lines of timed input events to play
    std::string record;      // where to write the input of this run as such a file
    std::string dumpState;   // JSON of the game's state at the end of the run
};

// One option. `apply` gets the value (empty for a flag given without one) and returns an empty
// string when it takes it, else a few words saying why not.
struct CommandLineOption {
    std::string name;  // "--promo-url"
    std::string arg;   // "URL"; empty for a flag
    std::string help;
    std::function<std::string(Options&, const std::string& value)> apply;
};

// The program's command line: the engine's options, then those the game adds, in one table
// that also writes --help, so the two never disagree.
class CommandLine {
public:
    CommandLine();

    // Listed in --help after the engine's options, in the order added.
    void Add(CommandLineOption option);

    // On a bad option returns nothing and fills `error` with one clear line.
    std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) const;
    std::string Help() const;

private:
    std::vector<CommandLineOption> table;
};
