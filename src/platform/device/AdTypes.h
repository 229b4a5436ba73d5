#pragma once

#include <string>

enum class AdKind { Interstitial, Rewarded };

// How the house network answers loads: at once, never, or only after a long wait.
enum class AdFill { Always, Never, Slow };

struct AdReward {
    std::string type;
    double amount = 0;
};

// What a network SDK would carry as targeting; the house network needs none.
struct AdRequest {};
