#pragma once

class CommandLine;

// Adds the game's own options to the engine's command line: the advertisements', then the
// content's (--camera, --graphics, --gallery, --gallery-page, --place, --spawn), in the order --help
// lists them.
void RegisterGameOptions(CommandLine& commandLine);
