#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The little JSON that replays and state dumps are written in: one value, read whole. Numbers
// are doubles; object keys keep no order.
class ReplayJson {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    struct Value {
        Type type = Type::Null;
        bool boolean = false;
        double number = 0.0;
        std::string string;
        std::vector<Value> array;
        std::map<std::string, Value, std::less<>> object;

        // The member of an object, or nullptr.
        const Value* Find(std::string_view key) const;
    };

    // Nothing, and one line in `error` (with the column), when the text is not one JSON value.
    static std::optional<Value> Parse(std::string_view text, std::string& error);
    // A string as a JSON string literal, quotes included.
    static std::string Quote(std::string_view s);
};
