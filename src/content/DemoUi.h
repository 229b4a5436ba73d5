#pragma once

class Scene;

// The demo's interface: greetings in six scripts, a button that counts its presses, a toggle,
// a knob to drag about, and the generated icons.
void BuildDemoUi(Scene& scene);
