#pragma once

#include <vector>

#include "content/sound/Synth.h"

// Each family of sounds lists its own recipes; Synth::Recipes joins them.
namespace SynthGroups {
std::vector<Synth::Recipe> Arms();
std::vector<Synth::Recipe> Vehicles();
std::vector<Synth::Recipe> Creatures();
std::vector<Synth::Recipe> Ui();
std::vector<Synth::Recipe> Music();
}  // namespace SynthGroups
