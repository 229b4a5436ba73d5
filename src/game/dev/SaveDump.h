#pragma once

#include <map>
#include <string>

// The stored level of every item kind in the live progress record, kind name → level; empty while
// no scene has opened the player's progress.
std::map<std::string, int> SaveDump();
