/*
 * Turns command-line arguments into Options by way of a table in which each option carries its
 * name, value placeholder, help text and a function that stores its value. Such a function returns
 * an empty string on success or the reason for refusal, which Parse builds into its error. Parse
 * applies the arguments in order and then checks the files named against each other, while Help
 * prints the same table.
 */
#include "app/CommandLine.h"

#include <filesystem>
#include <sstream>

#include "app/CommandLineValue.h"

namespace {
using Value = const std::string&;

// Stores the value even when it refuses it, which does no harm because Parse drops the options on
// a refusal. The reason completes Parse's message, as in "bad value '' for --scene: must name a
// scene".
std::string Given(std::string& field, Value v, const char* what) {
    field = v;
    return v.empty() ? std::string("must name ") + what : "";
}

std::string Flag(bool& field) {
    field = true;
    return "";
}

std::vector<CommandLineOption> EngineOptions() {
    return {
        {"--help", "", "show this help and exit", [](Options& o, Value) { return Flag(o.help); }},
        {"--headless", "", "run without a window (fixed frame time; for tests, replays and screenshots)",
         [](Options& o, Value) { return Flag(o.headless); }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, Value v) { return CommandLineValue::Int(v, o.frames, 0, 1'000'000'000); }},
        {"--dt", "S", "frame time in seconds for headless runs (default 0.0166667)",
         [](Options& o, Value v) {
             if (auto why = CommandLineValue::Float(v, o.dt, 0.0f, 1.0f); !why.empty()) return why;
             // Zero is the lower bound handed to the parser, so it is ruled out separately here.
             return o.dt > 0.0f ? "" : std::string("must be more than 0");
         }},
        {"--seed", "S", "seed the game's random numbers (the same seed gives the same game)",
         [](Options& o, Value v) {
             int s = 0;
             if (auto why = CommandLineValue::Int(v, s, 0, 2147483647); !why.empty()) return why;
             // The limit of 2147483647 keeps the number within a signed int, so the cast can't
             // change it.
             o.seed = static_cast<unsigned>(s);
             return Flag(o.seedGiven);
         }},
        {"--scene", "NAME", "start in the named scene instead of the title",
         [](Options& o, Value v) { return Given(o.scene, v, "a scene"); }},
        {"--data-dir", "DIR", "keep the stored progress in DIR (default $XDG_DATA_HOME/dizor)",
         [](Options& o, Value v) {
             o.dataDir = v;
             return CommandLineValue::Folder(v);
         }},
        {"--language", "CODE", "play in this language (en, ja, de, zh-Hant, ...) instead of the system's",
         [](Options& o, Value v) { return Given(o.language, v, "a language"); }},
        {"--show-navmesh", "", "draw the navigation mesh over the world",
         [](Options& o, Value) { return Flag(o.showNavMesh); }},
        {"--size", "WxH",
         "window (or headless frame) size in pixels (default 1280x720; at most 8192 a side, 7680x4320 in "
         "all)",
         [](Options& o, Value v) { return CommandLineValue::Size(v, o.width, o.height); }},
        {"--fullscreen", "", "open the window full screen",
         [](Options& o, Value) { return Flag(o.fullscreen); }},
        {"--screenshot", "FILE.png", "write the last frame of the run to a PNG file",
         [](Options& o, Value v) { return Given(o.screenshot, v, "a file"); }},
        {"--replay", "FILE", "play the timed input events of a JSON-lines file (pointers and keys)",
         [](Options& o, Value v) { return Given(o.replay, v, "a file"); }},
        {"--record", "FILE", "write this run's input as a JSON-lines file that --replay plays",
         [](Options& o, Value v) { return Given(o.record, v, "a file"); }},
        {"--dump-state", "FILE", "write the game's state as JSON at the end of the run",
         [](Options& o, Value v) { return Given(o.dumpState, v, "a file"); }},
    };
}

// Two names of one file: the same path spelt differently, or links to one file.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // This sees through links but needs files that exist; outputs often don't yet, so the resolved
    // paths are compared next. With an existing folder runs, runs/a and runs/./a then match.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec) && !ec;
}

// An output must not land on the replay being played, nor two outputs on one file.
std::string Collision(const Options& o) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--record", &o.record}, {"--dump-state", &o.dumpState}, {"--screenshot", &o.screenshot}};
    for (size_t i = 0; i < std::size(outputs); ++i) {
        const auto& [name, path] = outputs[i];
        if (path->empty()) continue;
        if (!o.replay.empty() && SameFile(o.replay, *path))
            return std::string(name) + " " + *path + " would overwrite the replay being played";
        // Starting at i + 1 tests each pair once: 0 with 1, 0 with 2, 1 with 2.
        for (size_t j = i + 1; j < std::size(outputs); ++j)
            if (!outputs[j].second->empty() && SameFile(*path, *outputs[j].second))
                return std::string(name) + " and " + outputs[j].first + " name the same file " + *path;
    }
    return "";
}
}  // namespace

CommandLine::CommandLine() : table(EngineOptions()) {}

// Added options come after the engine's in the help. One that reuses an engine option's name takes
// its place in Parse, though Help lists both.
void CommandLine::Add(CommandLineOption option) {
    table.push_back(std::move(option));
}

// Returns nothing at the first refusal, with the reason in `error`; on success `error` is left
// untouched.
std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) const {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        // Splits at the first '=', so "--size=800x600" gives "--size" and "800x600", and any later
        // '=' stays in the value.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const CommandLineOption* option = nullptr;
        // The search runs on after a match, so the last entry of that name wins.
        for (const CommandLineOption& s : table)
            if (name == s.name) option = &s;
        if (!option) {
            error = "unknown option '" + args[i] + "' (see --help)";
            return std::nullopt;
        }
        if (!option->arg.empty() && value.empty()) {
            if (i + 1 >= args.size()) {
                error = option->name + " needs a value " + option->arg;
                return std::nullopt;
            }
            // Moving `i` on keeps the value from being read as an option in the next round. It is
            // taken whatever it looks like, even with leading dashes.
            value = args[++i];
        }
        if (auto why = option->apply(o, value); !why.empty()) {
            error = "bad value '" + value + "' for " + option->name + ": " + why;
            return std::nullopt;
        }
    }
    // Waits until all arguments are in, since --record may come before the --replay it clashes
    // with.
    if (auto why = Collision(o); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    return o;
}

std::string CommandLine::Help() const {
    std::ostringstream out;
    out << "usage: dizor [options]\n\noptions:\n";
    for (const CommandLineOption& s : table) {
        const std::string left = s.name + (s.arg.empty() ? "" : " " + s.arg);
        // Pads the left column to 24 characters: "--frames N" has 10 and gets 14 spaces. Entries
        // of 24 or more get two, so the help text never touches them.
        out << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 2, ' ') << s.help << "\n";
    }
    return out.str();
}
