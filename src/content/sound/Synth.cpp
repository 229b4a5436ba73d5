/*
 * Gathers the recipes of five groups into one list, made on first use and then kept, and walks it
 * to build the clips ahead of play.
 */
#include "content/sound/Synth.h"

#include "content/sound/SynthGroups.h"

const std::vector<Synth::Recipe>& Synth::Recipes() {
    static const std::vector<Recipe> all = [] {
        std::vector<Recipe> r;
        for (auto group : {SynthGroups::Arms, SynthGroups::Vehicles, SynthGroups::Creatures, SynthGroups::Ui,
                           SynthGroups::Music}) {
            const std::vector<Recipe> part = group();
            r.insert(r.end(), part.begin(), part.end());
        }
        return r;
    }();
    return all;
}

void Synth::WarmUp() {
    for (const Recipe& r : Recipes())
        r.clip();
}
