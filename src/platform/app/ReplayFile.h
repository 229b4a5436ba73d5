#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReplayEvent.h"

// Replays as JSON lines, one event a line:
//   {"t": 1.25, "type": "down", "id": 0, "x": 200, "y": 600}   (also "move" and "up")
//   {"t": 1.30, "type": "key", "key": "w", "down": true}
// Blank lines and lines starting with '#' are skipped; so is a bad line, with one message naming
// its line number and what is wrong. Events are played in time order, lines of the same time in
// file order. Only a regular file or a pipe is read, and only up to kMaxFileBytes.
class ReplayFile {
public:
    // Larger files, and longer lines, are refused unread.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    static constexpr size_t kMaxLineBytes = 4096;

    static std::vector<ReplayEvent> Parse(std::string_view text, std::vector<std::string>& problems);
    // Nothing, with one message, when the file cannot be read.
    static std::optional<std::vector<ReplayEvent>> Load(const std::string& path,
                                                        std::vector<std::string>& problems);
    static std::string Line(const ReplayEvent& e);
    // Whether Line(e) reads back: a time or position that is not a finite number does not.
    static bool Writable(const ReplayEvent& e);

    // Key names: letters and digits as typed ("w", "7"), "f1".."f12", "space", "enter", "escape",
    // "tab", "backspace", "up", "down", "left", "right", "left_shift", "right_shift", "left_ctrl",
    // "right_ctrl", "left_alt", "right_alt". Case does not matter.
    static Key KeyByName(std::string_view name);
    static std::string KeyName(Key key);
};
