/*
 * Turns a code point and a pixel size into a cached glyph: it picks a face that has the character,
 * renders it with FreeType and copies the bitmap into the atlas. Faces form a chain in load order,
 * with the primary at index 0, and the chain grows when fontconfig finds a file for a character
 * the loaded faces lack. Both hits and misses are remembered, so each lookup is paid for once.
 * Without faces, glyphs and metrics come back empty.
 */
#include "ui/FontLibrary.h"

#include <algorithm>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "scene/Installed.h"
#include "scene/Log.h"
#include "ui/GlyphAtlas.h"

namespace {
// The size fills the low 16 bits, where WarmPrintable reads it back: 'A' (0x41) at 32 pixels gives
// 0x410020.
uint64_t GlyphKey(char32_t cp, int size) {
    return (static_cast<uint64_t>(cp) << 16) | static_cast<uint16_t>(size);
}

// These characters draw nothing, so FaceFor does not warn when no font has them.
bool IsWhitespace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == 0xA0;
}

// Han characters are asked for in a Japanese font, so that a Korean font that also carries them
// does not give Japanese text Korean letter shapes.
const char* LanguageOf(char32_t cp) {
    if (cp >= 0xAC00 && cp <= 0xD7AF) return "ko";
    // Must come before the wide range returning "ja", which also contains 0x3130 to 0x318F: U+3131
    // has to give "ko".
    if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F)) return "ko";
    if (cp >= 0x0E00 && cp <= 0x0E7F) return "th";
    if (cp >= 0x2E80 && cp <= 0x9FFF) return "ja";
    if ((cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) return "ja";
    return nullptr;
}
}  // namespace

struct FontLibrary::Impl {
    FT_Library ft = nullptr;
    std::vector<FT_Face> faces;
    // Parallel to faces: the same index gives a face and its file.
    std::vector<std::string> files;
    // Holds -1 for characters no face has, so a failed font search is not repeated.
    std::unordered_map<char32_t, int> faceOfCodepoint;
    std::unordered_map<std::string, int> faceOfLanguage;
    std::unordered_map<uint64_t, GlyphInfo> glyphs;
    GlyphAtlas atlas;
    int missingLogged = 0;

    // False when the caller chose the files; a character they lack then stays missing.
    bool searchFonts = true;
    bool fontconfigStarted = false;

    Impl() {
        if (!StartFreeType()) return;
        fontconfigStarted = FcInit();
        if (!fontconfigStarted) Log::Warning("Text: fontconfig could not start");
        const std::string primary = FindFont(nullptr);
        if (primary.empty() || LoadFace(primary) < 0)
            Log::Error("Text: no font found (install fonts-dejavu-core); text will not be drawn");
    }

    // A file that cannot be read is skipped, and the ones after it move up an index.
    explicit Impl(const std::vector<std::string>& fontFiles) : searchFonts(false) {
        if (!StartFreeType()) return;
        for (const std::string& f : fontFiles)
            LoadFace(f);
        if (faces.empty()) Log::Error("Text: none of the given fonts could be read; text will not be drawn");
    }

    bool StartFreeType() {
        if (FT_Init_FreeType(&ft) == 0) return true;
        // A null library makes LoadFace refuse every file and tells the destructor there is
        // nothing to shut down.
        ft = nullptr;
        Log::Error("Text: FreeType could not start; text will not be drawn");
        return false;
    }

    ~Impl() {
        // Faces belong to the FreeType library and must be released before it.
        for (FT_Face f : faces)
            FT_Done_Face(f);
        if (ft) FT_Done_FreeType(ft);
        // Fontconfig starts again by itself should another library want it.
        if (fontconfigStarted) FcFini();
    }

    // The best sans-serif font file, or the best one holding `cp` when it is given.
    static std::string FindFont(const char32_t* cp) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        if (!pattern) return {};
        FcCharSet* set = nullptr;
        if (cp && LanguageOf(*cp))
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(LanguageOf(*cp)));
        if (cp) {
            set = FcCharSetCreate();
            FcCharSetAddChar(set, static_cast<FcChar32>(*cp));
            FcPatternAddCharSet(pattern, FC_CHARSET, set);
        }
        // Fontconfig needs both substitutions, in this order, before matching: the configured
        // rules first, then defaults for whatever is still unset.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        // The path belongs to the match, so it is copied into a string before the match is
        // destroyed.
        std::string file;
        FcChar8* path = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<char*>(path);
        if (match) FcPatternDestroy(match);
        if (set) FcCharSetDestroy(set);
        FcPatternDestroy(pattern);
        return file;
    }

    // Returns the face's index, or -1 on failure. A file already loaded gives its existing index,
    // so characters that lead to the same font share one face.
    int LoadFace(const std::string& file) {
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i] == file) return static_cast<int>(i);
        if (!ft) return -1;
        FT_Face face = nullptr;
        if (FT_New_Face(ft, file.c_str(), 0, &face) != 0) {
            Log::Warning("Text: cannot read the font ", file);
            return -1;
        }
        faces.push_back(face);
        files.push_back(file);
        return static_cast<int>(faces.size()) - 1;
    }

    int FaceFor(char32_t cp) {
        auto it = faceOfCodepoint.find(cp);
        if (it != faceOfCodepoint.end()) return it->second;
        // Loaded faces are tried in chain order before the slower fontconfig search, so the
        // primary wins whenever it has the character.
        int found = FirstFaceWith(cp);
        if (found < 0 && searchFonts) {
            const std::string file = FindFont(&cp);
            if (!file.empty()) {
                const int index = LoadFace(file);
                // Fontconfig returns the closest match, which may still lack the character, so the
                // face itself is asked; glyph index 0 means missing.
                if (index >= 0 && FT_Get_Char_Index(faces[static_cast<size_t>(index)], cp) != 0)
                    found = index;
            }
        }
        // The counter moves only for missing characters that are not whitespace, and stops the
        // warnings after eight.
        if (found < 0 && !IsWhitespace(cp) && missingLogged++ < 8)
            Log::Warning("Text: no installed font has the character U+", std::hex, static_cast<uint32_t>(cp));
        faceOfCodepoint[cp] = found;
        return found;
    }

    bool HasChar(int face, char32_t cp) const {
        return face >= 0 && face < static_cast<int>(faces.size()) &&
               FT_Get_Char_Index(faces[static_cast<size_t>(face)], cp) != 0;
    }

    int FirstFaceWith(char32_t cp) const {
        for (size_t i = 0; i < faces.size(); ++i)
            if (FT_Get_Char_Index(faces[i], cp) != 0) return static_cast<int>(i);
        return -1;
    }

    // Returns metrics plus an atlas slot. A failure at an early step gives an empty GlyphInfo,
    // which Glyph caches like any other.
    GlyphInfo Render(char32_t cp, int size) {
        GlyphInfo info;
        if (faces.empty()) return info;
        const int faceIndex = FaceFor(cp);
        // A character no font has takes the width of a space, so the line keeps its shape.
        FT_Face face = faces[static_cast<size_t>(faceIndex < 0 ? 0 : faceIndex)];
        const char32_t drawn = faceIndex < 0 ? U' ' : cp;
        // A face holds one active size shared with Metrics, so it is set again before each use.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return info;
        if (FT_Load_Char(face, drawn, FT_LOAD_RENDER) != 0) return info;
        const FT_GlyphSlot g = face->glyph;
        info.fontIndex = faceIndex;
        // FreeType advances count 64ths of a pixel: 672 becomes 10.5.
        info.advance = static_cast<float>(g->advance.x) / 64.0f;
        info.bearingX = static_cast<float>(g->bitmap_left);
        info.bearingY = static_cast<float>(g->bitmap_top);
        info.width = static_cast<int>(g->bitmap.width);
        info.height = static_cast<int>(g->bitmap.rows);
        // A space has an advance but no bitmap. It keeps its metrics and takes no room in the
        // atlas.
        if (info.width == 0 || info.height == 0 || g->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            info.width = info.height = 0;
            return info;
        }
        const uint8_t* rows = g->bitmap.buffer;
        const int pitch = g->bitmap.pitch;
        // With a negative pitch the top row lies last in memory. For 3 rows at pitch -16 this
        // moves the pointer 32 bytes forward, and adding the pitch then steps down the glyph.
        if (pitch < 0) rows -= static_cast<ptrdiff_t>(pitch) * (info.height - 1);
        const GlyphAtlas::Slot slot = atlas.Add(info.width, info.height, rows, pitch);
        info.textureId = slot.textureId;
        info.uv = slot.uv;
        return info;
    }
};

namespace {
FontLibrary::Slot& CurrentSlot() {
    if (FontLibrary::Slot* installed = Installed<FontLibrary::Slot>::Get()) return *installed;
    // With no owner (unit tests) the library goes with the statics rather than lasting: fontconfig
    // must be shut down for the leak checker, and no teardown after it uses fonts.
    static FontLibrary::Slot unowned;
    return unowned;
}
}  // namespace

FontLibrary& FontLibrary::Get() {
    auto& library = CurrentSlot().library;
    // An empty slot is filled here, so after SetDefault with null the next call builds a library
    // that searches the system's fonts.
    if (!library) library = std::make_unique<FontLibrary>();
    return *library;
}

void FontLibrary::SetDefault(std::unique_ptr<FontLibrary> library) {
    CurrentSlot().library = std::move(library);
}

FontLibrary::FontLibrary() : impl(std::make_unique<Impl>()) {}

FontLibrary::FontLibrary(const std::vector<std::string>& fontFiles)
    : impl(std::make_unique<Impl>(fontFiles)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
FontLibrary::~FontLibrary() = default;

bool FontLibrary::Available() const {
    return !impl->faces.empty();
}

const GlyphInfo& FontLibrary::Glyph(char32_t codepoint, int pixelSize) {
    const uint64_t key = GlyphKey(codepoint, pixelSize);
    auto it = impl->glyphs.find(key);
    if (it != impl->glyphs.end()) return it->second;
    // References to unordered_map elements survive rehashing, so glyphs handed out earlier stay
    // valid as the cache grows, for as long as the library lives.
    return impl->glyphs.emplace(key, impl->Render(codepoint, pixelSize)).first->second;
}

void FontLibrary::WarmPrintable() {
    if (impl->faces.empty()) return;
    // Sizes are gathered first because Glyph inserts into the map, which could invalidate the
    // iterators of a loop over it.
    std::vector<int> sizes;
    for (const auto& [key, glyph] : impl->glyphs) {
        const int size = static_cast<int>(key & 0xffff);
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    for (int size : sizes)
        for (char32_t c = U' '; c <= U'~'; ++c)
            Glyph(c, size);
}

LineMetrics FontLibrary::Metrics(int pixelSize) {
    LineMetrics m;
    if (impl->faces.empty()) return m;
    // Line metrics come from the primary font alone, so a fallback glyph in the text does not
    // change the line height.
    FT_Face face = impl->faces[0];
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return m;
    m.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    m.descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
    m.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    return m;
}

int FontLibrary::FontCount() const {
    return static_cast<int>(impl->faces.size());
}

std::string FontLibrary::FontFile(int index) const {
    if (index < 0 || index >= FontCount()) return {};
    return impl->files[static_cast<size_t>(index)];
}

int FontLibrary::AtlasPageCount() const {
    return impl->atlas.PageCount();
}
