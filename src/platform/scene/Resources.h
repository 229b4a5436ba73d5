#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scene/Template.h"

// Named resources loaded by path: templates registered by the content, and text assets read from
// the asset folder ("TextData/MultiLang" -> <assets>/TextData/MultiLang.tsv, .txt or as named).
class Resources {
public:
    static void AddTemplate(const std::string& path, Template tmpl);
    // The template at `path`, or an empty Template.
    static Template LoadTemplate(std::string_view path);
    static bool HasTemplate(std::string_view path);

    static void SetAssetDir(std::string dir);
    static const std::string& AssetDir();
    // Overrides (or provides) a text asset without a file, e.g. in tests.
    static void AddText(const std::string& path, std::string text);
    static void RemoveText(const std::string& path);
    // The text at `path`; nothing (and one log line) if it cannot be read.
    static std::optional<std::string> LoadText(std::string_view path);
};
