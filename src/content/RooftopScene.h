#pragma once

class Scene;

// The developer scene "Rooftop": Dizor on the flat roof of a lone tower above an open street,
// with his camera and the HUD. A few steps forward take him over the edge, so that a scripted
// run sees him fight, fall, lie as a rag doll and get up again without a city around him.
class RooftopScene {
public:
    static constexpr const char* kName = "Rooftop";
    static void Build(Scene& scene);
};
