/*
 * Builds a looping tune from text tables, and a short one-shot jingle from the same lead and bass
 * voices. MakeMusic counts the chords to size the song, then walks the sections: each chord adds a
 * bar of bass, arpeggio and drums, and the section's melody is laid over those bars afterwards.
 * Tune renders a note the first time its key turns up and mixes the stored wave in wherever it
 * plays again. Finish comes last because it gives the song away.
 */
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "content/sound/Synth.h"
#include "content/sound/SynthGroups.h"
#include "content/sound/SynthKit.h"

using namespace SynthKit;

namespace {
// A sixteenth at 120 beats a minute, rounded to whole samples so that bars line up exactly.
constexpr int kStep = 5512;
constexpr int kStepsPerBar = 16;

// The chip voices. Each note is made once per pitch and length and laid into the tune where it
// plays.
Wave Lead(float note, float gate, float duty, float vibrato) {
    const Adsr shape{0.008f, 0.15f, 0.6f, 0.06f};
    Oscillator voice, wobble;
    LowPass soften;
    const float hz = MidiToHz(note);
    return Render(gate + shape.release, [&](float t) {
        // The wobble stays out for 0.15 s and is full at 0.25 s, so short notes keep a steady
        // pitch. A vibrato of 0.004 swings 440 Hz between about 438.2 and 441.8 Hz.
        const float bend = 1.0f + vibrato * Rise(t - 0.15f, 0.1f) * wobble.Triangle(5.5f);
        return soften.Process(voice.Pulse(hz * bend, duty), 4500.0f) * shape.At(t, gate);
    });
}

Wave Bass(float note, float gate) {
    const Adsr shape{0.004f, 0.08f, 0.8f, 0.03f};
    Oscillator voice, edge;
    LowPass soften;
    const float hz = MidiToHz(note);
    return Render(gate + shape.release, [&](float t) {
        const float v = voice.Triangle(hz) + 0.25f * soften.Process(edge.Pulse(hz, 0.5f), 600.0f);
        return v * shape.At(t, gate);
    });
}

Wave Arp(float note, float gate) { return PulseNote(note, gate, Adsr{0.002f, 0.05f, 0.3f, 0.03f}, 3000.0f); }

Wave Kick() {
    Oscillator body;
    return Render(
        0.25f, [&](float t) { return body.Sine(Glide(150.0f, 45.0f, t, 30.0f)) * Strike(t, 0.001f, 14.0f); });
}

Wave Snare() {
    Noise noise(200);
    BandPass rattle;
    Oscillator skin;
    return Render(0.2f, [&](float t) {
        return rattle.Process(noise.Next(), 1800.0f, 0.7f) * Strike(t, 0.001f, 22.0f) +
               0.5f * skin.Sine(190.0f) * Strike(t, 0.001f, 30.0f);
    });
}

Wave Hat() {
    Noise noise(201);
    HighPass bright;
    return Render(0.05f,
                  [&](float t) { return bright.Process(noise.Next(), 6000.0f) * Strike(t, 0.0005f, 90.0f); });
}

// "E5", "C#4", "Bb3" -> MIDI note; -1 for a rest ("r").
int ParseNote(std::string_view name) {
    // Semitones above C, indexed by letter: a is 9, c is 0. Only the letters a to g may reach this
    // table.
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.empty() || name[0] == 'r') return -1;
    int pitch = kLetters[(name[0] | 0x20) - 'a'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') pitch += 1, ++i;
    if (i < name.size() && name[i] == 'b') pitch -= 1, ++i;
    // Octave 4 starts at 60: E5 is 4 + 12 * 6 = 76, and Bb3 is 11 - 1 + 12 * 4 = 58.
    return pitch + 12 * (std::atoi(std::string(name.substr(i)).c_str()) + 1);
}

struct Chord {
    int root;  // pitch class
    bool minor;
};

Chord ParseChord(std::string_view name) {
    // Only the first letter names the root, so sharps and flats are not read; "Am" gives 21 % 12 =
    // 9 and minor.
    return {ParseNote(std::string(name.substr(0, 1)) + "0") % 12, name.size() > 1 && name[1] == 'm'};
}

// Calls f on every space-separated word of s.
template <class F>
void Words(std::string_view s, F&& f) {
    size_t at = 0;
    while (at < s.size()) {
        const size_t end = std::min(s.find(' ', at), s.size());
        if (end > at) f(s.substr(at, end - at));
        at = end + 1;
    }
}

// A part of the tune: one chord a bar, and the lead's notes as "pitch:sixteenths" ("r" rests; "|"
// marks bars for the reader).
struct Section {
    const char* chords;
    // Lengths must add up to 16 per bar, because the bar marks are skipped and a wrong sum moves
    // every later note of the section.
    const char* melody;
    bool fullDrums;
    float leadDuty;
    bool echo;
};

constexpr const char* kTheme =
    "E5:4 G5:2 E5:2 C5:4 D5:2 E5:2 | D5:4 B4:2 D5:2 G5:6 r:2 | C5:4 E5:2 A5:2 G5:2 E5:2 C5:4 | "
    "F5:4 E5:2 D5:2 C5:6 r:2 | E5:4 G5:2 E5:2 C6:4 B5:2 A5:2 | G5:4 D5:2 G5:2 B5:6 r:2 | "
    "A5:4 G5:2 F5:2 E5:2 D5:2 C5:4 | D5:6 E5:2 D5:2 B4:2 G4:4";
constexpr const char* kThemeHome =
    "E5:4 G5:2 E5:2 C5:4 D5:2 E5:2 | D5:4 B4:2 D5:2 G5:6 r:2 | C5:4 E5:2 A5:2 G5:2 E5:2 C5:4 | "
    "F5:4 E5:2 D5:2 C5:6 r:2 | E5:4 G5:2 E5:2 C6:4 B5:2 A5:2 | G5:4 F5:2 E5:2 D5:6 r:2 | "
    "C5:2 D5:2 E5:2 F5:2 A5:4 G5:4 | C5:8 r:4 G4:2 B4:2";
constexpr const char* kVerse =
    "A5:6 G5:2 E5:4 C5:4 | F5:6 E5:2 C5:4 A4:4 | G5:4 E5:2 G5:2 C6:4 G5:4 | B5:6 A5:2 G5:4 D5:4 | "
    "C6:6 B5:2 A5:4 E5:4 | A5:4 F5:2 A5:2 C6:4 A5:4 | F5:4 E5:2 D5:2 F5:4 A5:4 | G5:8 B5:4 D6:4";
constexpr const char* kBridge =
    "r:2 A5:2 C6:2 A5:2 F5:4 A5:4 | r:2 B5:2 D6:2 B5:2 G5:4 B5:4 | r:2 G5:2 B5:2 G5:2 E5:4 G5:4 | "
    "A5:4 C6:4 E6:8 | D6:4 C6:2 A5:2 F5:4 A5:4 | B5:4 D6:2 B5:2 G5:4 B5:4 | C6:4 G5:2 E5:2 G5:4 E5:4 | "
    "C5:12 r:4";
constexpr const char* kTurn = "A5:4 G5:4 F5:4 E5:4 | D5:8 G5:8 | A5:4 G5:4 F5:4 A5:4 | G5:8 B5:4 D6:4";

// Intro, theme, theme coming home, verse, bridge, the theme again brighter with an echo, and a
// turn that leads back into the intro.
constexpr Section kSong[] = {
    {"C G Am F", "", false, 0.5f, false},
    {"C G Am F C G F G", kTheme, true, 0.5f, false},
    {"C G Am F C G F C", kThemeHome, true, 0.5f, false},
    {"Am F C G Am F Dm G", kVerse, true, 0.25f, false},
    {"F G Em Am F G C C", kBridge, true, 0.5f, false},
    {"C G Am F C G F G", kTheme, true, 0.125f, true},
    {"F G F G", kTurn, true, 0.25f, false},
};

class Tune {
public:
    explicit Tune(int bars) : song(static_cast<size_t>(bars * kStepsPerBar * kStep), 0.0f) {}

    void Chords(const Chord& c, int bar) {
        const int at = bar * kStepsPerBar * kStep;
        const int bassRoot = 40 + (c.root + 8) % 12;  // E2..D#3
        const int third = c.minor ? 3 : 4;
        static const int kBassLine[] = {0, 0, 12, 0, 7, 0, 12, 7};
        for (int i = 0; i < 8; ++i)
            Lay(bass, {bassRoot + kBassLine[i], 0}, 2 * i * kStep + at, 0.34f,
                [&] { return Bass(static_cast<float>(bassRoot + kBassLine[i]), 1.6f * kStep / kRate); });
        const int arpRoot = 57 + (c.root + 3) % 12;  // A3..G#4
        const int tones[] = {0, third, 7, 12};
        for (int i = 0; i < kStepsPerBar; ++i) {
            // Four rounds of root, third, fifth and octave fill the bar: C plays 60, 64, 67, 72
            // and A minor plays 57, 60, 64, 69.
            const int note = arpRoot + tones[i % 4];
            Lay(arp, {note, 0}, i * kStep + at, 0.1f,
                [&] { return Arp(static_cast<float>(note), 0.9f * kStep / kRate); });
        }
    }

    void Drums(bool full, int bar) {
        const int at = bar * kStepsPerBar * kStep;
        for (int s = 0; s < kStepsPerBar; s += 2) {
            const bool offbeat = s % 4 == 2;
            if (full || offbeat) Lay(kit, {2, 0}, s * kStep + at, offbeat ? 0.07f : 0.04f, Hat);
        }
        for (int s : {0, 8})
            Lay(kit, {0, 0}, s * kStep + at, 0.45f, Kick);
        if (!full) return;
        for (int s : {4, 12})
            Lay(kit, {1, 0}, s * kStep + at, 0.22f, Snare);
    }

    // Lays the lead's notes from the first bar of their section on.
    void Melody(std::string_view notes, int bar, float duty, bool echo) {
        int step = bar * kStepsPerBar;
        Words(notes, [&](std::string_view word) {
            if (word == "|") return;
            const size_t colon = word.find(':');
            const int note = ParseNote(word.substr(0, colon));
            const int length = std::atoi(std::string(word.substr(colon + 1)).c_str());
            if (note >= 0) {
                // Packs length and duty into one number: 4 steps at duty 0.125 give 4125, at 0.5
                // they give 4500. A duty below 1 cannot spill into the length.
                const int key = length * 1000 + static_cast<int>(duty * 1000.0f);
                const auto make = [&] {
                    // The gate closes 900 samples before the slot ends: two steps give 11024 - 900
                    // = 10124, so a repeated note is heard to start again.
                    return Lead(static_cast<float>(note),
                                (static_cast<float>(length * kStep) - 900.0f) / kRate, duty, 0.004f);
                };
                Lay(lead, {note, key}, step * kStep, 0.28f, make);
                // The echo comes three steps later at about a third of the level, and reuses the
                // wave just stored.
                if (echo) Lay(lead, {note, key}, (step + 3) * kStep, 0.09f, make);
            }
            // Rests move the position on too, so this stays outside the test.
            step += length;
        });
    }

    Wave Finish() { return FinishPeriodic(std::move(song), 0.8f); }

private:
    using Key = std::pair<int, int>;
    using Notes = std::map<Key, Wave>;

    // Calls make only when the key is new, so the key must hold everything the sound depends on;
    // otherwise the first version would be played for all.
    template <class Make>
    void Lay(Notes& made, Key key, int at, float gain, Make&& make) {
        auto it = made.find(key);
        if (it == made.end()) it = made.emplace(key, make()).first;
        MixInto(song, it->second, at, gain, true);
    }

    Wave song;
    // Separate maps, because bass and arp both use {pitch, 0} as keys and would pick up each
    // other's notes.
    Notes bass, arp, lead, kit;
};

// Counts with the same Words call that MakeMusic walks with, so the buffer fits the song: 4 + 5 *
// 8 + 4 = 48 bars.
int SongBars() {
    int bars = 0;
    for (const Section& s : kSong)
        Words(s.chords, [&](std::string_view) { ++bars; });
    return bars;
}

// Every tail that runs past the end falls into the beginning, so the tune loops without a seam.
Wave MakeMusic() {
    Tune tune(SongBars());
    int bar = 0;
    for (const Section& s : kSong) {
        const int first = bar;
        Words(s.chords, [&](std::string_view name) {
            tune.Chords(ParseChord(name), bar);
            tune.Drums(s.fullDrums, bar);
            ++bar;
        });
        // The chords have already moved bar to the end of the section, so the melody needs the
        // saved first bar.
        tune.Melody(s.melody, first, s.leadDuty, s.echo);
    }
    return tune.Finish();
}

// Three steps down and a long wobbling note at the bottom: a sad little shrug.
Wave MakeDeathJingle() {
    Wave w(static_cast<size_t>(Samples(2.0f)), 0.0f);
    const float notes[] = {76, 75, 74};
    for (int i = 0; i < 3; ++i) {
        // Notes start at 0, 0.26 and 0.52 s and last 0.28 s with their lead's release, so each
        // tail overlaps the next note a little.
        const int at = Samples(0.26f * static_cast<float>(i));
        MixInto(w, Lead(notes[i], 0.22f, 0.5f, 0.0f), at, 0.5f, false);
        MixInto(w, Bass(notes[i] - 24.0f, 0.22f), at, 0.45f, false);
    }
    // The long note ends at 0.78 + 1.0 + 0.06 = 1.84 s, inside the 2 s buffer; without wrapping,
    // anything past the end would be cut off.
    const int last = Samples(0.78f);
    MixInto(w, Lead(73, 1.0f, 0.5f, 0.02f), last, 0.5f, false);
    MixInto(w, Bass(49, 1.0f), last, 0.45f, false);
    return FinishShot(std::move(w), 0.7f);
}
}  // namespace

std::shared_ptr<const AudioClip> Synth::Music() {
    return Cached<MakeMusic>("Music");
}
std::shared_ptr<const AudioClip> Synth::DeathJingle() {
    return Cached<MakeDeathJingle>("DeathJingle");
}

// Only the tune is flagged true, as it alone is finished with FinishPeriodic and loops.
std::vector<Synth::Recipe> SynthGroups::Music() {
    return {{"DeathJingle", false, MakeDeathJingle, Synth::DeathJingle},
            {"Music", true, MakeMusic, Synth::Music}};
}
