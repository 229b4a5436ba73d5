/*
 * Reads and writes replays, which hold one JSON object per line. Load fetches the text within a
 * size limit and hands it to Parse, which turns each line into an event, notes the bad ones in the
 * caller's list of problems and sorts the rest by time. Line does the reverse for a single event.
 * Both directions take key names from KeyName, so a key that is written can be read back.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// KeyName indexes this table by distance from Key::Space, so the order must be that of the Key
// enumerators. The assertion below checks only the number of names, not their order.
const char* const kNamedKeys[] = {"space",       "enter",     "escape",     "tab",      "backspace",
                                  "up",          "down",      "left",       "right",    "left_shift",
                                  "right_shift", "left_ctrl", "right_ctrl", "left_alt", "right_alt"};

static_assert(std::size(kNamedKeys) ==
              static_cast<size_t>(Key::RightAlt) - static_cast<size_t>(Key::Space) + 1);

constexpr size_t kMaxMessage = 160;

// Finds a number within [-limit, limit]. A caller that passes FLT_MAX can narrow the result to
// float without getting an infinity.
std::optional<double> Number(const Json& line, const char* key, double limit, std::string& error) {
    const auto it = line.find(key);
    if (it == line.end() || !it->is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return std::nullopt;
    }
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > limit) {
        error = std::string("\"") + key + "\" is out of range";
        return std::nullopt;
    }
    return v;
}

std::optional<ReplayEvent> Pointer(const Json& line, ReplayEvent e, std::string& error) {
    auto id = Number(line, "id", 1000, error);
    if (!id) return std::nullopt;
    auto x = Number(line, "x", FLT_MAX, error);
    if (!x) return std::nullopt;
    auto y = Number(line, "y", FLT_MAX, error);
    if (!y) return std::nullopt;
    // JSON has no separate type for whole numbers, so 2.0 is accepted as an id and 2.5 is not. The
    // limit of 1000 above keeps the cast to int in range.
    if (*id != std::floor(*id)) {
        error = "\"id\" must be a whole number";
        return std::nullopt;
    }
    e.id = static_cast<int>(*id);
    e.position = {static_cast<float>(*x), static_cast<float>(*y)};
    return e;
}

std::optional<ReplayEvent> KeyEvent(const Json& line, ReplayEvent e, std::string& error) {
    const auto name = line.find("key");
    const auto down = line.find("down");
    if (name == line.end() || !name->is_string()) {
        error = "\"key\" must be a key name";
        return std::nullopt;
    }
    e.key = ReplayFile::KeyByName(name->get_ref<const std::string&>());
    if (e.key == Key::None) {
        // The name comes from the file, so it's written in pure ASCII with bad UTF-8 replaced; by
        // default dump throws on such bytes.
        error = "unknown key " + name->dump(-1, ' ', true, Json::error_handler_t::replace);
        return std::nullopt;
    }
    if (down == line.end() || !down->is_boolean()) {
        error = "\"down\" must be true or false";
        return std::nullopt;
    }
    e.down = down->get<bool>();
    return e;
}

// The library's message without its tag, and with the column rather than "line 1".
std::string Describe(const Json::exception& failure) {
    std::string what = failure.what();
    // The tag is cut only if the message starts with "[json.", so other text that contains "] "
    // stays whole.
    if (const size_t tag = what.find("] "); what.rfind("[json.", 0) == 0 && tag != std::string::npos)
        what = what.substr(tag + 2);
    if (const auto* parse = dynamic_cast<const Json::parse_error*>(&failure)) {
        if (const size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        what = "column " + std::to_string(parse->byte) + ": " + what;
    }
    what = "not JSON: " + what;
    // The library may quote the text it failed on, which can be long; the cap keeps each problem
    // short.
    if (what.size() > kMaxMessage) what = what.substr(0, kMaxMessage) + "...";
    return what;
}

std::optional<ReplayEvent> Event(std::string_view text, std::string& error) {
    // Checked before parsing, so an overlong line costs no JSON work.
    if (text.size() > ReplayFile::kMaxLineBytes) {
        error = "longer than " + std::to_string(ReplayFile::kMaxLineBytes) + " characters";
        return std::nullopt;
    }
    Json line;
    try {
        line = Json::parse(text);
    } catch (const Json::exception& failure) {
        error = Describe(failure);
        return std::nullopt;
    }
    // A bare number or an array is valid JSON too, but has no fields to look up.
    if (!line.is_object()) {
        error = "a line must be one JSON object";
        return std::nullopt;
    }
    ReplayEvent e;
    auto t = Number(line, "t", FLT_MAX, error);
    if (!t) return std::nullopt;
    if (*t < 0) {
        error = "\"t\" must not be negative";
        return std::nullopt;
    }
    e.t = static_cast<float>(*t);
    const auto type = line.find("type");
    // A missing type, or one that isn't a string, leaves kind empty and ends in the error at the
    // bottom.
    const std::string kind = type != line.end() && type->is_string() ? type->get<std::string>() : "";
    if (kind == "key") {
        e.type = ReplayEvent::Type::Key;
        return KeyEvent(line, e, error);
    }
    if (kind == "down" || kind == "move" || kind == "up") {
        e.type = kind == "down"   ? ReplayEvent::Type::Down
                 : kind == "move" ? ReplayEvent::Type::Move
                                  : ReplayEvent::Type::Up;
        return Pointer(line, e, error);
    }
    error = "\"type\" must be \"down\", \"move\", \"up\" or \"key\"";
    return std::nullopt;
}

bool Skipped(std::string_view line) {
    // The carriage return counts as blank, so empty lines of a file with Windows line ends are
    // skipped too.
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

// The shortest decimal that reads back as the same float, so that a written line is both
// exact and as short as a person would write it.
Json Num(float v) {
    // Widening 0.1f directly would print as 0.10000000149011612. Going through its shortest text
    // "0.1" gives the double 0.1, which the library prints as 0.1.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0.0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

std::string TooLarge(const std::string& path) {
    // Shifting right by 20 bits turns bytes into MiB.
    return path + " is larger than " + std::to_string(ReplayFile::kMaxFileBytes >> 20) + " MiB; not a replay";
}

// Why `path` is not read at all, or nothing. A pipe is read as it comes, up to the limit; a
// folder, a device or a socket is refused unread.
std::string Unreadable(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    if (type == fs::file_type::directory) return path + " is a folder, not a replay";
    // For a path that can't be looked up the system's own message is reported; without an error
    // code the path exists but is of another kind.
    if (type != fs::file_type::regular && type != fs::file_type::fifo)
        return ec ? "cannot read " + path + ": " + ec.message() : path + " is neither a file nor a pipe";
    // On failure file_size returns the largest possible number, which would look like a huge file.
    // The test of ec therefore comes after the call, and such a file is left for the read to
    // judge.
    if (type == fs::file_type::regular && fs::file_size(path, ec) > ReplayFile::kMaxFileBytes && !ec)
        return TooLarge(path);
    return "";
}

std::optional<std::string> ReadBounded(const std::string& path, std::vector<std::string>& problems) {
    if (auto why = Unreadable(path); !why.empty()) {
        problems.push_back(why);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char chunk[1 << 16];
    // The last read usually comes up short and sets the fail state although it delivered bytes;
    // gcount lets that remainder in before the loop ends.
    while (in && (in.read(chunk, sizeof chunk) || in.gcount() > 0)) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        // Counted again while reading, because a pipe has no size to ask for beforehand and a file
        // can grow after the check.
        if (text.size() > ReplayFile::kMaxFileBytes) {
            problems.push_back(TooLarge(path));
            return std::nullopt;
        }
    }
    // A complete read ends at end of file. A file that couldn't be opened never gets there, so
    // it's reported here instead of passing as an empty replay.
    if (in.bad() || !in.eof()) {
        problems.push_back("cannot read " + path);
        return std::nullopt;
    }
    return text;
}
}  // namespace

std::vector<ReplayEvent> ReplayFile::Parse(std::string_view text, std::vector<std::string>& problems) {
    std::vector<ReplayEvent> events;
    size_t start = 0;
    // The number counts skipped lines too, so it matches what an editor shows. After the last line
    // start is text.size() + 1, which ends the loop; a final newline only adds an empty line,
    // which is skipped.
    for (int number = 1; start <= text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (Skipped(line)) continue;
        std::string error;
        if (auto e = Event(line, error))
            events.push_back(*e);
        else
            problems.push_back("line " + std::to_string(number) + ": " + error + "; skipped");
    }
    // Lines need not be in time order. Events with equal times keep their order in the file, so a
    // down and an up at t = 1 aren't swapped.
    std::stable_sort(events.begin(), events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.t < b.t; });
    return events;
}

std::optional<std::vector<ReplayEvent>> ReplayFile::Load(const std::string& path,
                                                         std::vector<std::string>& problems) {
    const auto text = ReadBounded(path, problems);
    // Nothing is returned only when the text couldn't be read. A file whose lines are all bad
    // gives an empty list, with the reasons in `problems`.
    if (!text) return std::nullopt;
    return Parse(*text, problems);
}

// JSON has no NaN or infinity, and the library would write null for them, which Number refuses on
// reading; a negative time is refused there as well.
bool ReplayFile::Writable(const ReplayEvent& e) {
    return std::isfinite(e.t) && e.t >= 0.0f && std::isfinite(e.position.x) && std::isfinite(e.position.y);
}

std::string ReplayFile::Line(const ReplayEvent& e) {
    // The ordered kind keeps fields as they're added; the plain one would sort them by name.
    OrderedJson line;
    line["t"] = Num(e.t);
    if (e.type == ReplayEvent::Type::Key) {
        line["type"] = "key";
        line["key"] = KeyName(e.key);
        line["down"] = e.down;
    } else {
        line["type"] = e.type == ReplayEvent::Type::Down   ? "down"
                       : e.type == ReplayEvent::Type::Move ? "move"
                                                           : "up";
        line["id"] = e.id;
        line["x"] = Num(e.position.x);
        line["y"] = Num(e.position.y);
    }
    // The library writes no spaces; a line reads as the documented example does.
    std::string out = "{";
    // Joins the fields by hand, giving for example {"t": 0.5, "type": "key", "key": "a", "down":
    // true}. Only before the first field is `out` one character long, so that one gets no comma.
    for (const auto& [key, value] : line.items())
        out += (out.size() > 1 ? ", " : "") + OrderedJson(key).dump() + ": " + value.dump();
    return out + "}";
}

Key ReplayFile::KeyByName(std::string_view name) {
    // Names are matched without regard to case. The lambda takes an unsigned char because tolower
    // is undefined for negative values, which a plain char above 127 can become.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Searching through KeyName keeps the two functions in step without a second table.
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k)
        if (KeyName(static_cast<Key>(k)) == lower) return static_cast<Key>(k);
    return Key::None;
}

// Letters, digits and function keys are computed from their distance to the first of their run, so
// Key must keep each run unbroken: F3 is 2 past F1 and gives "f3". A key outside these runs and
// the name table gives an empty string.
std::string ReplayFile::KeyName(Key key) {
    const int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, static_cast<char>('a' + (k - static_cast<int>(Key::A))));
    if (key >= Key::Num0 && key <= Key::Num9)
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
    if (key >= Key::F1 && key <= Key::F12) return "f" + std::to_string(k - static_cast<int>(Key::F1) + 1);
    if (key >= Key::Space && key <= Key::RightAlt) return kNamedKeys[k - static_cast<int>(Key::Space)];
    return "";
}
