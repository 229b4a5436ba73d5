#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The program's options. Every option is declared once in CommandLine.cpp's table, which also
// writes --help, so the two never disagree.
struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;  // -1: run until the window closes (headless: a default count)
    float dt = 1.0f / 60.0f;
    bool seedGiven = false;
    unsigned seed = 0;
    std::string scene;
    std::string dataDir;
    std::string language;
    std::string ads;
    std::string promoUrl;
    bool showNavMesh = false;
    int width = 1280;  // window, or headless frame, size in pixels
    int height = 720;
    bool fullscreen = false;
    std::string screenshot;  // PNG of the last frame
    std::string replay;      // JSON lines of timed input events to play
    std::string record;      // where to write the input of this run as such a file
    std::string dumpState;   // JSON of the game's state at the end of the run
    bool cameraGiven = false;
    std::array<float, 5> camera{};  // x, y, z, yaw, pitch of the main scene's camera
    bool gallery = false;
    int galleryPage = 1;  // counting from 1
};

class CommandLine {
public:
    // Parses argv; on a bad option returns nothing and fills `error` with one clear line.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Help();
};
