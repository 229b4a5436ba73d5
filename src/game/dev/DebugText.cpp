/*
 * Sends each message to the program's log and to a queue of the latest lines, then rebuilds the
 * overlay's whole text when one is attached.
 */
#include "game/dev/DebugText.h"

#include "ui/Text.h"

void DebugText::AddLog(const std::string& log) {
    Log::Info(log);
    Logs.push_back(log);
    if (Logs.size() > kKept) Logs.pop_front();
    if (!tmp) return;
    std::string shown;
    for (const std::string& line : Logs)
        shown += line + "\n";
    tmp->text = shown;
}
