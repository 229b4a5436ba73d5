#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <sstream>

namespace {
struct OptionSpec {
    const char* name;
    const char* arg;  // nullptr for a flag
    const char* help;
    std::function<bool(Options&, const std::string&)> apply;
};

bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Five comma-separated numbers: x, y, z, yaw, pitch.
bool ParsePose(const std::string& s, std::array<float, 5>& out) {
    size_t start = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        size_t comma = s.find(',', start);
        if ((comma == std::string::npos) != (i + 1 == out.size())) return false;
        if (!ParseFloat(s.substr(start, comma - start), out[i])) return false;
        start = comma + 1;
    }
    return true;
}

const std::vector<OptionSpec>& Table() {
    static const std::vector<OptionSpec> table = {
        {"--help", nullptr, "show this help and exit",
         [](Options& o, const std::string&) { return o.help = true; }},
        {"--headless", nullptr, "run without a window (fixed frame time; for tests, replays and screenshots)",
         [](Options& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) { return ParseInt(v, o.frames) && o.frames >= 0; }},
        {"--dt", "S", "frame time in seconds for headless runs (default 0.0166667)",
         [](Options& o, const std::string& v) { return ParseFloat(v, o.dt) && o.dt > 0.0f && o.dt <= 1.0f; }},
        {"--seed", "S", "seed the game's random numbers (the same seed gives the same game)",
         [](Options& o, const std::string& v) {
             int s = 0;
             if (!ParseInt(v, s) || s < 0) return false;
             o.seed = static_cast<unsigned>(s);
             return o.seedGiven = true;
         }},
        {"--scene", "NAME", "start in the named scene instead of the title",
         [](Options& o, const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--data-dir", "DIR", "keep the stored progress in DIR (default $XDG_DATA_HOME/dizor)",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--language", "CODE", "play in this language (en, ja, de, zh-Hant, ...) instead of the system's",
         [](Options& o, const std::string& v) {
             o.language = v;
             return !v.empty();
         }},
        {"--ads", "FILL", "house advertisements: always | never | slow (default always)",
         [](Options& o, const std::string& v) {
             o.ads = v;
             return v == "always" || v == "never" || v == "slow";
         }},
        {"--show-navmesh", nullptr, "draw the navigation mesh over the world",
         [](Options& o, const std::string&) { return o.showNavMesh = true; }},
        {"--promo-url", "URL", "base address of the cross-promotion service (default none: no banner)",
         [](Options& o, const std::string& v) {
             o.promoUrl = v;
             return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
         }},
        {"--size", "WxH", "window (or headless frame) size in pixels (default 1280x720)",
         [](Options& o, const std::string& v) { return ParseSize(v, o.width, o.height); }},
        {"--fullscreen", nullptr, "open the window full screen",
         [](Options& o, const std::string&) { return o.fullscreen = true; }},
        {"--screenshot", "FILE.png", "write the last frame of the run to a PNG file",
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--replay", "FILE", "play the timed input events of a JSON-lines file (pointers and keys)",
         [](Options& o, const std::string& v) {
             o.replay = v;
             return !v.empty();
         }},
        {"--record", "FILE", "write this run's input as a JSON-lines file that --replay plays",
         [](Options& o, const std::string& v) {
             o.record = v;
             return !v.empty();
         }},
        {"--dump-state", "FILE", "write the game's state as JSON at the end of the run",
         [](Options& o, const std::string& v) {
             o.dumpState = v;
             return !v.empty();
         }},
        {"--camera", "X,Y,Z,YAW,PITCH",
         "place the main scene's camera (degrees), e.g. to take a screenshot of the city",
         [](Options& o, const std::string& v) { return o.cameraGiven = ParsePose(v, o.camera); }},
        {"--gallery", nullptr,
         "show every template, a page at a time (--gallery=K opens page K; arrows turn pages)",
         [](Options& o, const std::string& v) {
             o.gallery = true;
             return v.empty() || (ParseInt(v, o.galleryPage) && o.galleryPage >= 1);
         }},
        {"--gallery-page", "K", "the page the gallery opens on, counting from 1 (implies --gallery)",
         [](Options& o, const std::string& v) {
             o.gallery = true;
             return ParseInt(v, o.galleryPage) && o.galleryPage >= 1;
         }},
    };
    return table;
}
}  // namespace

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionSpec* spec = nullptr;
        for (auto& s : Table())
            if (name == s.name) spec = &s;
        if (!spec) {
            error = "unknown option '" + args[i] + "' (see --help)";
            return std::nullopt;
        }
        if (spec->arg && value.empty()) {
            if (i + 1 >= args.size()) {
                error = std::string(spec->name) + " needs a value " + spec->arg;
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!spec->apply(o, value)) {
            error = "bad value '" + value + "' for " + spec->name;
            return std::nullopt;
        }
    }
    return o;
}

std::string CommandLine::Help() {
    std::ostringstream out;
    out << "usage: dizor [options]\n\noptions:\n";
    for (auto& s : Table()) {
        std::string left = std::string(s.name) + (s.arg ? std::string(" ") + s.arg : "");
        out << "  " << left;
        out << std::string(left.size() < 24 ? 24 - left.size() : 2, ' ');
        out << s.help << "\n";
    }
    return out.str();
}
