#pragma once

class Scene;

// The line that tells the player his progress cannot be saved just now: across the top of the
// screen below the HUD's status lines, above the panels, in his language.
class SaveNoticeLabel {
public:
    static constexpr const char* English = "Progress can't be saved right now";
    static void Add(Scene& scene);
};
