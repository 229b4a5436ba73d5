#pragma once

#include <string>

// Registers every scene, template and resource the content builds.
void RegisterContent();
// The scene the program opens when none is named.
std::string DefaultSceneName();
