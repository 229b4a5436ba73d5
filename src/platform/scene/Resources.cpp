/*
 * Keeps templates and text overrides in process-wide maps keyed by path, and reads other texts
 * from the asset folder. LoadText asks the overrides first and then the disk. It stores nothing it
 * reads, so a later call sees a changed file.
 */
#include "scene/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "scene/Log.h"

namespace {
std::map<std::string, Template, std::less<>>& Templates() {
    static std::map<std::string, Template, std::less<>> t;
    return t;
}
std::map<std::string, std::string, std::less<>>& Texts() {
    static std::map<std::string, std::string, std::less<>> t;
    return t;
}
std::string& Dir() {
    // Chosen once, on first use: a non-empty environment variable wins over the built-in folder,
    // and SetAssetDir replaces either.
    static std::string dir = [] {
        if (const char* env = std::getenv("DIZOR_ASSET_DIR"); env && *env) return std::string(env);
#ifdef DIZOR_ASSET_DIR
        return std::string(DIZOR_ASSET_DIR);
#else
        return std::string("assets");
#endif
    }();
    return dir;
}

bool PathIsSafe(std::string_view path) {
    // Resource paths are ours, but never let one climb out of the asset folder.
    return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos;
}
}  // namespace

void Resources::AddTemplate(const std::string& path, Template tmpl) { Templates()[path] = std::move(tmpl); }

Template Resources::LoadTemplate(std::string_view path) {
    auto it = Templates().find(path);
    // A missing path and a registered empty Template look alike here; HasTemplate tells them
    // apart.
    return it == Templates().end() ? Template() : it->second;
}

bool Resources::HasTemplate(std::string_view path) { return Templates().find(path) != Templates().end(); }

void Resources::SetAssetDir(std::string dir) { Dir() = std::move(dir); }

const std::string& Resources::AssetDir() { return Dir(); }

void Resources::AddText(const std::string& path, std::string text) { Texts()[path] = std::move(text); }

void Resources::RemoveText(const std::string& path) { Texts().erase(path); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // Overrides are matched before the path check, so their keys may have a form that is refused
    // for files.
    if (auto it = Texts().find(path); it != Texts().end()) return it->second;
    if (!PathIsSafe(path)) {
        Log::Error("text asset path refused: '", path, "'");
        return std::nullopt;
    }
    // The first name that opens wins; the empty ending lets a path carry its own extension.
    for (const char* ext : {".tsv", ".txt", ""}) {
        std::string file = Dir() + "/" + std::string(path) + ext;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream out;
        out << in.rdbuf();
        // An empty file gives an empty string, not nullopt.
        return out.str();
    }
    Log::Error("text asset '", path, "' not found in ", Dir());
    return std::nullopt;
}
