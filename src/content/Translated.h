#pragma once

#include <string>

class SceneObject;

// Keeps the text label on `object` in the player's language: `english` is the key of the
// translation table, and its Japanese column fills the label's own Japanese text.
void Translated(SceneObject& object, const std::string& english);
