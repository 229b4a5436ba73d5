#include "app/ReplayFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/ReplayJson.h"

namespace {
using Json = ReplayJson::Value;
using JsonType = ReplayJson::Type;

const char* const kNamedKeys[] = {"space",       "enter",     "escape",     "tab",      "backspace",
                                  "up",          "down",      "left",       "right",    "left_shift",
                                  "right_shift", "left_ctrl", "right_ctrl", "left_alt", "right_alt"};

static_assert(std::size(kNamedKeys) ==
              static_cast<size_t>(Key::RightAlt) - static_cast<size_t>(Key::Space) + 1);

std::optional<double> Number(const Json& line, const char* key, std::string& error) {
    const Json* v = line.Find(key);
    if (!v || v->type != JsonType::Number || !std::isfinite(v->number)) {
        error = std::string("\"") + key + "\" must be a number";
        return std::nullopt;
    }
    return v->number;
}

std::optional<ReplayEvent> Pointer(const Json& line, ReplayEvent e, std::string& error) {
    auto id = Number(line, "id", error);
    if (!id) return std::nullopt;
    auto x = Number(line, "x", error);
    if (!x) return std::nullopt;
    auto y = Number(line, "y", error);
    if (!y) return std::nullopt;
    if (*id != std::floor(*id) || std::fabs(*id) > 1000) {
        error = "\"id\" must be a whole number";
        return std::nullopt;
    }
    e.id = static_cast<int>(*id);
    e.position = {static_cast<float>(*x), static_cast<float>(*y)};
    return e;
}

std::optional<ReplayEvent> KeyEvent(const Json& line, ReplayEvent e, std::string& error) {
    const Json* name = line.Find("key");
    const Json* down = line.Find("down");
    if (!name || name->type != JsonType::String) {
        error = "\"key\" must be a key name";
        return std::nullopt;
    }
    e.key = ReplayFile::KeyByName(name->string);
    if (e.key == Key::None) {
        error = "unknown key \"" + name->string + "\"";
        return std::nullopt;
    }
    if (!down || down->type != JsonType::Bool) {
        error = "\"down\" must be true or false";
        return std::nullopt;
    }
    e.down = down->boolean;
    return e;
}

std::optional<ReplayEvent> Event(std::string_view text, std::string& error) {
    auto line = ReplayJson::Parse(text, error);
    if (!line) return std::nullopt;
    if (line->type != JsonType::Object) {
        error = "a line must be one JSON object";
        return std::nullopt;
    }
    ReplayEvent e;
    auto t = Number(*line, "t", error);
    if (!t) return std::nullopt;
    if (*t < 0) {
        error = "\"t\" must not be negative";
        return std::nullopt;
    }
    e.t = static_cast<float>(*t);
    const Json* type = line->Find("type");
    const std::string kind = type && type->type == JsonType::String ? type->string : "";
    if (kind == "key") {
        e.type = ReplayEvent::Type::Key;
        return KeyEvent(*line, e, error);
    }
    if (kind == "down" || kind == "move" || kind == "up") {
        e.type = kind == "down"   ? ReplayEvent::Type::Down
                 : kind == "move" ? ReplayEvent::Type::Move
                                  : ReplayEvent::Type::Up;
        return Pointer(*line, e, error);
    }
    error = "\"type\" must be \"down\", \"move\", \"up\" or \"key\"";
    return std::nullopt;
}

bool Skipped(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.9g", v);
    return buf;
}
}  // namespace

std::vector<ReplayEvent> ReplayFile::Parse(std::string_view text, std::vector<std::string>& problems) {
    std::vector<ReplayEvent> events;
    size_t start = 0;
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
    std::stable_sort(events.begin(), events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.t < b.t; });
    return events;
}

std::optional<std::vector<ReplayEvent>> ReplayFile::Load(const std::string& path,
                                                         std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back("cannot read " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), problems);
}

std::string ReplayFile::Line(const ReplayEvent& e) {
    std::string out = "{\"t\": " + Num(e.t) + ", \"type\": ";
    if (e.type == ReplayEvent::Type::Key)
        return out + "\"key\", \"key\": " + ReplayJson::Quote(KeyName(e.key)) +
               ", \"down\": " + (e.down ? "true" : "false") + "}";
    const char* kind = e.type == ReplayEvent::Type::Down   ? "down"
                       : e.type == ReplayEvent::Type::Move ? "move"
                                                           : "up";
    return out + "\"" + kind + "\", \"id\": " + std::to_string(e.id) + ", \"x\": " + Num(e.position.x) +
           ", \"y\": " + Num(e.position.y) + "}";
}

Key ReplayFile::KeyByName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k)
        if (KeyName(static_cast<Key>(k)) == lower) return static_cast<Key>(k);
    return Key::None;
}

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
