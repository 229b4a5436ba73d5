/*
 * Reads one JSON value by recursive descent, and escapes strings for writing. Parse makes a Reader
 * and calls Document once; ValueAt then looks at the next character and hands over to the routine
 * for an object, array, string or number, and the first two call ValueAt again for what they hold.
 * They share one cursor, pos, which only moves forward. A routine that fails records a problem and
 * returns nothing, and so do its callers in turn, so the first message is the one reported.
 */
#include "app/ReplayJson.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Nesting is recursion here, so the limit bounds the stack that a long run of brackets can use.
// The outermost value has depth 0: one inside 64 arrays is still read, one inside 65 is refused.
constexpr int kMaxDepth = 64;

class Reader {
public:
    explicit Reader(std::string_view t) : text(t) {}

    std::optional<ReplayJson::Value> Document(std::string& error) {
        auto v = ValueAt(0);
        SkipSpace();
        // White space may follow the value, nothing else: `1 2` stops with pos at 2 and is
        // reported at column 3. Columns count bytes from 1.
        if (v && pos != text.size()) Fail("unexpected text after the value");
        if (!problem.empty()) {
            error = problem + " at column " + std::to_string(pos + 1);
            return std::nullopt;
        }
        return v;
    }

private:
    void Fail(const char* what) {
        if (problem.empty()) problem = what;
    }
    void SkipSpace() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
    }
    // The white space stays skipped even when c is not there, which is harmless between tokens but
    // would lose text inside a string.
    bool Eat(char c) {
        SkipSpace();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool Word(std::string_view w) {
        // substr shortens itself at the end of the text, so a cut-off word such as `tru` simply
        // compares unequal.
        if (text.substr(pos, w.size()) != w) return false;
        pos += w.size();
        return true;
    }

    std::optional<ReplayJson::Value> ValueAt(int depth) {
        if (depth > kMaxDepth) {
            Fail("nested too deeply");
            return std::nullopt;
        }
        SkipSpace();
        if (pos >= text.size()) {
            Fail("a value is missing");
            return std::nullopt;
        }
        ReplayJson::Value v;
        const char c = text[pos];
        if (c == '{') return ObjectAt(depth);
        if (c == '[') return ArrayAt(depth);
        if (c == '"') {
            auto s = StringAt();
            if (!s) return std::nullopt;
            v.type = ReplayJson::Type::String;
            v.string = std::move(*s);
            return v;
        }
        // Word moves pos when it matches, so its answer is kept rather than asked for twice.
        const bool isTrue = Word("true");
        if (isTrue || Word("false")) {
            v.type = ReplayJson::Type::Bool;
            v.boolean = isTrue;
            return v;
        }
        // A fresh Value is already of type Null.
        if (Word("null")) return v;
        return NumberAt();
    }

    std::optional<ReplayJson::Value> NumberAt() {
        // strtod needs a terminating zero, which a view into a longer text does not have, so a
        // short piece is copied.
        const std::string chunk(text.substr(pos, std::min<size_t>(64, text.size() - pos)));
        char* end = nullptr;
        const double d = std::strtod(chunk.c_str(), &end);
        const size_t used = static_cast<size_t>(end - chunk.c_str());
        // strtod also takes hex, infinities and NaN, which JSON does not.
        const char first = chunk.empty() ? 0 : chunk[0];
        // The first character rules out a leading plus sign, point or space. A letter counts only
        // within the part strtod used: `0x10` is refused, while in `1,"x"` one character is used
        // and the x lies beyond it.
        if (used == 0 || !(first == '-' || (first >= '0' && first <= '9')) ||
            chunk.find_first_of("xXnN") < used) {
            Fail("not a JSON value");
            return std::nullopt;
        }
        pos += used;
        ReplayJson::Value v;
        v.type = ReplayJson::Type::Number;
        v.number = d;
        return v;
    }

    // Expects pos on the opening quote, which the callers have checked, and leaves it just past
    // the closing one.
    std::optional<std::string> StringAt() {
        ++pos;
        std::string out;
        while (pos < text.size()) {
            const char c = text[pos++];
            if (c == '"') return out;
            // A raw control character ends the string as not closed. Without the cast, bytes of
            // UTF-8 text would be negative where char is signed and be stopped here too.
            if (static_cast<unsigned char>(c) < 0x20) break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos >= text.size()) break;
            const char e = text[pos++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u':
                    if (!Unicode(out)) return std::nullopt;
                    break;
                default:
                    Fail("a bad escape in a string");
                    return std::nullopt;
            }
        }
        Fail("a string is not closed");
        return std::nullopt;
    }

    // \uXXXX of the basic plane, as UTF-8 (pairs of surrogates are not needed here).
    bool Unicode(std::string& out) {
        if (pos + 4 > text.size()) {
            Fail("a bad escape in a string");
            return false;
        }
        const std::string hex(text.substr(pos, 4));
        char* end = nullptr;
        const long cp = std::strtol(hex.c_str(), &end, 16);
        // strtol stops at the first character it cannot use: `00g1` leaves end two characters in
        // and is refused.
        if (end != hex.c_str() + 4) {
            Fail("a bad escape in a string");
            return false;
        }
        pos += 4;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return true;
    }

    std::optional<ReplayJson::Value> ArrayAt(int depth) {
        ++pos;
        ReplayJson::Value v;
        v.type = ReplayJson::Type::Array;
        // The empty array is settled before the loop, which wants a value after every comma; so
        // `[1,]` fails.
        if (Eat(']')) return v;
        do {
            auto item = ValueAt(depth + 1);
            if (!item) return std::nullopt;
            v.array.push_back(std::move(*item));
        } while (Eat(','));
        if (!Eat(']')) {
            Fail("an array is not closed");
            return std::nullopt;
        }
        return v;
    }

    std::optional<ReplayJson::Value> ObjectAt(int depth) {
        ++pos;
        ReplayJson::Value v;
        v.type = ReplayJson::Type::Object;
        if (Eat('}')) return v;
        do {
            // StringAt steps over the current character without looking at it, so the quote has to
            // be found here first.
            SkipSpace();
            if (pos >= text.size() || text[pos] != '"') {
                Fail("a key is missing");
                return std::nullopt;
            }
            auto key = StringAt();
            if (!key) return std::nullopt;
            if (!Eat(':')) {
                Fail("a ':' is missing");
                return std::nullopt;
            }
            auto item = ValueAt(depth + 1);
            if (!item) return std::nullopt;
            // A repeated key keeps its last value: `{"t": 1, "t": 2}` holds 2.
            v.object[*key] = std::move(*item);
        } while (Eat(','));
        if (!Eat('}')) {
            Fail("an object is not closed");
            return std::nullopt;
        }
        return v;
    }

    // A view, not a copy: the text must outlive the Reader. The values returned own their strings.
    std::string_view text;
    size_t pos = 0;
    std::string problem;
};
}  // namespace

// The pointer leads into this value's own map, so it is good only while the value lives and that
// member stays. The map's transparent comparison lets a string_view be looked up without building
// a string.
const ReplayJson::Value* ReplayJson::Value::Find(std::string_view key) const {
    if (type != Type::Object) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &it->second;
}

std::optional<ReplayJson::Value> ReplayJson::Parse(std::string_view text, std::string& error) {
    return Reader(text).Document(error);
}

// Undoes what StringAt does: reading the result gives s back. Bytes from 0x20 up, UTF-8 included,
// are copied as they are.
std::string ReplayJson::Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof(buf), "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}
