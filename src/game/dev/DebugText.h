#pragma once

#include <deque>
#include <string>

#include "game/core/SingletonComponent.h"

class Text;

// The small overlay with the last ten messages of the advertisement code, oldest first.
class DebugText : public SingletonComponent<DebugText> {
public:
    static constexpr size_t kKept = 10;
    Ref<Text> tmp;
    std::deque<std::string> Logs;

    void AddLog(const std::string& log);
};
