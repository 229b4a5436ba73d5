/*
 * Checks the synthesized sounds as plain sample data, with no scene and no playback. The recipe
 * list is compared with a table of needed names, each clip is then measured for level, centre,
 * repeatability and clean ends or joins, and the music is tested for a theme that returns. The
 * helpers at the top turn a waveform into single numbers, and the tests hold those against fixed
 * limits or against the clip's own roughness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>

#include "audio/AudioClip.h"
#include "content/sound/Synth.h"

namespace {
using Wave = std::vector<float>;

// The rough percentile of how far a signal moves in one sample (order 1) or how sharply it bends
// (order 2), over its inside.
float Roughness(const Wave& s, int order, double percentile) {
    std::vector<float> d;
    // Starts at 2 so that both orders can look back far enough. The signal needs at least three
    // samples, or there is nothing to pick from.
    for (size_t i = 2; i < s.size(); ++i)
        d.push_back(order == 1 ? std::fabs(s[i] - s[i - 1]) : std::fabs(s[i] - 2 * s[i - 1] + s[i - 2]));
    // With 1001 differences and a percentile of 0.999 the index is 0.999 * 1000 = 999, which
    // leaves only the largest value above it.
    auto at = d.begin() + static_cast<std::ptrdiff_t>(percentile * static_cast<double>(d.size() - 1));
    // Puts just the wanted value in its sorted place, which is cheaper than sorting a whole clip.
    std::nth_element(d.begin(), at, d.end());
    return *at;
}

float PeakBetween(const Wave& s, size_t from, size_t to) {
    float p = 0.0f;
    // The range excludes `to` and is cut at the signal's end; an empty range gives 0.
    for (size_t i = from; i < to && i < s.size(); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

double Mean(const Wave& s) {
    // The start value 0.0 makes the sum run in double; an integer 0 would cut every partial sum to
    // a whole number.
    return std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
}

double Correlation(const float* a, const float* b, size_t n) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    // Dividing by both energies removes loudness: a copy at half volume still scores 1. Pure
    // silence gives 0 / 0, a NaN, which fails either comparison in the tune's test.
    return ab / std::sqrt(aa * bb);
}

const Synth::Recipe* Find(const std::string& name) {
    for (const Synth::Recipe& r : Synth::Recipes())
        if (name == r.name) return &r;
    return nullptr;
}
}  // namespace

TEST(SoundClips, EverySoundTheGameNeedsIsMadeAndLoopsWhereItIsHeld) {
    const std::map<std::string, bool> needed = {
        {"Handgun", false},      {"Revolver", false},       {"ShotGun", false},
        {"AssaultRifle", true},  {"Sniper", false},         {"FlameThrower", true},
        {"Taser", true},         {"RocketWhoosh", false},   {"Explosion", false},
        {"TankGun", false},      {"Swish", false},          {"Thud", false},
        {"KatanaSwish", false},  {"ScooterEngine", true},   {"TruckEngine", true},
        {"TankEngine", true},    {"AeroplaneEngine", true}, {"Hurt", false},
        {"EnemyBite", false},    {"EnemyStrike", false},    {"EnemyHurt", false},
        {"EnemyHurtBig", false}, {"EnemyHurtMetal", false}, {"CoinChime", false},
        {"CoinCount", false},    {"Button", false},         {"Cursor", false},
        {"Reload", false},       {"DeathJingle", false},    {"Music", true}};
    // Equal counts, with every name found below, also catch a recipe that was added without an
    // entry in this table.
    EXPECT_EQ(Synth::Recipes().size(), needed.size());
    for (const auto& [name, loops] : needed) {
        const Synth::Recipe* r = Find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_EQ(r->loops, loops) << name;
        EXPECT_EQ(r->clip()->name(), name);
        // Compares the pointers and not the samples: both calls must hand out the same clip.
        EXPECT_EQ(r->clip(), r->clip()) << name << " is built once";
    }
}

// Clean means: audible but never clipping, centred on zero, and deterministic; a one-shot starts
// and ends in silence, a loop's end flows into its start no rougher than anywhere inside it.
TEST(SoundClips, EveryClipIsCleanAndTheSameOnEveryBuild) {
    for (const Synth::Recipe& r : Synth::Recipes()) {
        SCOPED_TRACE(r.name);
        const Wave& s = r.clip()->samples();
        // Stops a clip that is too short before the code below indexes its ends and its last 441
        // samples.
        ASSERT_GT(s.size(), 1000u);
        EXPECT_EQ(r.clip()->frequency(), 44100);
        const float peak = PeakBetween(s, 0, s.size());
        EXPECT_LE(peak, 0.9f);
        EXPECT_GE(peak, 0.3f);
        EXPECT_LT(std::fabs(Mean(s)), 1e-3);
        // Makes the samples anew and compares them exactly, so a recipe may not depend on the
        // clock or on random numbers that differ between runs.
        EXPECT_TRUE(r.make() == s) << "a second build differs";
        if (r.loops) {
            // The last two samples followed by the first two, as a looping player meets them. An
            // end of 0.10, 0.12 and a start of 0.14, 0.16 give a step of 0.02 and no bend.
            const Wave join = {s[s.size() - 2], s.back(), s[0], s[1]};
            const float step = std::fabs(join[2] - join[1]);
            const float bend = std::max(std::fabs(join[2] - 2 * join[1] + join[0]),
                                        std::fabs(join[3] - 2 * join[2] + join[1]));
            // The 99.9th percentile is used instead of the maximum, so a rare spike inside the
            // clip does not excuse a click at the join.
            EXPECT_LE(step, Roughness(s, 1, 0.999)) << "the end jumps to the start";
            EXPECT_LE(bend, Roughness(s, 2, 0.999)) << "the slope breaks at the join";
        } else {
            EXPECT_LT(std::fabs(s.front()), 1e-3f);
            EXPECT_LT(std::fabs(s.back()), 1e-3f);
            // 441 samples at 44100 a second are the 10 ms in the message.
            EXPECT_LT(PeakBetween(s, s.size() - 441, s.size()), 0.03f) << "still sounding in its last 10 ms";
        }
    }
}

TEST(SoundClips, TheTuneRunsOverAMinuteAndItsThemeComesBack) {
    const AudioClip& music = *Synth::Music();
    EXPECT_GE(music.length(), 60.0f);
    EXPECT_LE(music.length(), 120.0f);
    // The theme's bars (after the four-bar intro) return near the end over the same backing with a
    // brighter lead: a composition repeats itself, noise does not.
    const size_t bar = static_cast<size_t>(music.sampleCount() / 48);
    const float* s = music.samples().data();
    // The tune is counted as 48 equal bars. Bars 4 to 11 are set against bars 36 to 43 here and
    // against 20 to 27 below; a 60 second tune would have 55125 samples to a bar.
    EXPECT_GT(Correlation(s + 4 * bar, s + 36 * bar, 8 * bar), 0.5);
    EXPECT_LT(std::fabs(Correlation(s + 4 * bar, s + 20 * bar, 8 * bar)), 0.5)
        << "the verse is not the theme";
}
