#pragma once

#include <cstdint>

// What happened in this process's play, counted where it happens: a long unattended run (the bot's
// soak) reports them, nothing in the game reads them back.
struct PlayCounts {
    static inline int64_t deaths = 0;
    static inline int64_t resets = 0;
    static inline int64_t kills = 0;
    // Coins that reached the counter, from enemies and rewards; the stored coins loaded into it and
    // the shop's spending are not earnings.
    static inline int64_t coinsEarned = 0;
};
