/*
 * Tests text from single glyphs through line layout to the quads that get drawn. The layout tests
 * measure a few glyphs first and size their boxes from those advances, so they hold for whatever
 * widths the font has. Font names are checked as well, which ties the glyph tests to the fonts
 * installed on the machine. The font library is shared by all tests here, and the last test
 * replaces it for its own duration.
 */
#include <algorithm>

#include "UiFixture.h"
#include "render/Texture2D.h"
#include "render/UiDrawList.h"
#include "ui/FontLibrary.h"
#include "ui/Text.h"
#include "ui/TextLayout.h"
#include "ui/UiSystem.h"
#include "ui/Utf8.h"

namespace {
// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
// returned.
std::string FileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// How much ink the glyph's atlas region holds.
int InkedPixels(const GlyphInfo& g) {
    const Texture2D* page = Texture2D::Find(g.textureId);
    // A glyph without a page counts as having no ink, so the caller's check fails instead of the
    // test crashing.
    if (!page) return 0;
    // uv is a fraction of the page. Adding 0.5 before the cast rounds to the nearest pixel: a
    // product of 36.9999 gives 37, where plain truncation would give 36.
    const int x0 = static_cast<int>(g.uv.x * page->width() + 0.5f);
    const int y0 = static_cast<int>(g.uv.y * page->height() + 0.5f);
    int inked = 0;
    // The glyph's rows lie a full page width apart, hence y0 + y times the page width. Only pixels
    // above 128, about half of full coverage, count, so faint edges are left out.
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (page->Pixels()[static_cast<size_t>(y0 + y) * page->width() + x0 + x] > 128) ++inked;
    return inked;
}

TextLayout Lay(std::string_view s, Rect box, TextAnchor a = TextAnchor::UpperLeft, bool wrap = true) {
    TextLayoutSettings settings;
    // The tests look up glyphs at this same size to predict widths and to compare glyph addresses;
    // change it in both places.
    settings.pixelSize = 20;
    settings.alignment = a;
    settings.wrap = wrap;
    return TextLayout::Build(FontLibrary::Get(), DecodeUtf8(s), box, settings);
}
}  // namespace

TEST(Fonts, EveryScriptDrawsAndTheAsianOnesComeFromFallbackFonts) {
    FontLibrary& fonts = FontLibrary::Get();
    ASSERT_TRUE(fonts.Available());
    struct Case {
        const char* script;
        char32_t cp;
        bool fallback;
        const char* fontPart;  // part of the font file's name, or ""
    };
    const Case cases[] = {
        {"Latin", U'g', false, "DejaVu"},
        {"Cyrillic", U'Ж', false, "DejaVu"},
        {"Japanese kana", U'あ', true, "Droid"},
        {"Japanese kanji", U'語', true, "Droid"},
        {"Chinese", U'汉', true, "Droid"},
        {"Korean", U'한', true, "Nanum"},
        {"Thai", U'ก', true, ""},
    };
    for (const Case& c : cases) {
        const GlyphInfo& g = fonts.Glyph(c.cp, 32);
        EXPECT_GE(g.fontIndex, 0) << c.script;
        // Index 0 is the main font, so anything above it means a fallback was used.
        EXPECT_EQ(g.fontIndex > 0, c.fallback) << c.script << " drawn by " << fonts.FontFile(g.fontIndex);
        EXPECT_GT(g.width, 4) << c.script;
        EXPECT_GT(g.height, 4) << c.script;
        EXPECT_GT(g.advance, 0) << c.script;
        EXPECT_GT(InkedPixels(g), 10) << c.script;
        EXPECT_NE(FileName(fonts.FontFile(g.fontIndex)).find(c.fontPart), std::string::npos) << c.script;
    }
    const GlyphInfo& thai = fonts.Glyph(U'ก', 32);
    // Searches the whole path, because "tlwg" may stand in a directory, which FileName would cut
    // off.
    EXPECT_NE(fonts.FontFile(thai.fontIndex).find("tlwg"), std::string::npos)
        << fonts.FontFile(thai.fontIndex);
    // The same glyph at another size is drawn anew, the same one again is not.
    const GlyphInfo& big = fonts.Glyph(U'g', 64);
    EXPECT_GT(big.height, fonts.Glyph(U'g', 32).height);
    // Compares addresses, not contents: the second lookup must return the stored entry, and `big`
    // must have stayed valid through the lookup at 32 in between.
    EXPECT_EQ(&fonts.Glyph(U'g', 64), &big);
}

TEST(Fonts, ThaiMarksSitOnTheirLetterWithoutAdvancing) {
    // KO KAI, MAI EK: the tone mark takes no width and is drawn over the letter.
    const TextLayout l = Lay("ก่", {0, 0, 500, 100});
    ASSERT_EQ(l.glyphs.size(), 2u);
    const Rect base = l.glyphs[0].rect, mark = l.glyphs[1].rect;
    EXPECT_EQ(FontLibrary::Get().Glyph(U'่', 20).advance, 0.0f);
    // The mark starts left of the letter's right edge, so the two overlap instead of standing side
    // by side.
    EXPECT_LT(mark.x, base.xMax());
    EXPECT_GT(mark.yMax(), base.yMax() - 2) << "the mark sits at or above the top of the letter";
}

TEST(TextLayoutTest, WrapsAtSpacesAndAlignsEachLine) {
    const float w = FontLibrary::Get().Glyph(U'a', 20).advance;
    const float space = FontLibrary::Get().Glyph(U' ', 20).advance;
    // "aaa " takes 3w + space and fits; "aaa bbb" takes 6w + space, one letter more than the box
    // holds.
    const Rect box{100, 100, 5 * w + space, 300};  // one word and a space fit, not two words
    const TextLayout l = Lay("aaa bbb ccc", box);
    EXPECT_EQ(l.lineCount, 3);
    // Eleven characters give nine glyphs: the two spaces are not in the list.
    ASSERT_EQ(l.glyphs.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(l.glyphs[i].line, i / 3);
    EXPECT_GT(l.glyphs[0].rect.y, l.glyphs[3].rect.y) << "later lines are lower";
    EXPECT_GE(l.glyphs[0].rect.x, box.x);

    const TextLayout right = Lay("aaa bbb ccc", box, TextAnchor::UpperRight);
    for (const auto& g : right.glyphs)
        EXPECT_LE(g.rect.xMax(), box.xMax() + 1);
    // Glyph 2 ends the first line. Its ink may stop short of its advance, so one letter's width is
    // allowed.
    EXPECT_NEAR(right.glyphs[2].rect.xMax(), box.xMax(), w);

    const TextLayout unwrapped = Lay("aaa bbb ccc", box, TextAnchor::UpperLeft, false);
    EXPECT_EQ(unwrapped.lineCount, 1);
    // The empty line between the two breaks counts too: a, b, nothing, c.
    const TextLayout lines = Lay("a\nb\n\nc", box);
    EXPECT_EQ(lines.lineCount, 4);
}

TEST(TextLayoutTest, VerticalAlignmentPlacesTheBlock) {
    const Rect box{0, 0, 400, 300};
    const TextLayout top = Lay("Hx", box, TextAnchor::UpperLeft);
    const TextLayout middle = Lay("Hx", box, TextAnchor::MiddleCenter);
    const TextLayout bottom = Lay("Hx", box, TextAnchor::LowerRight);
    // y points up, so the top of the box is 300 and the bottom is 0.
    EXPECT_LE(top.glyphs[0].rect.yMax(), 300);
    EXPECT_GT(top.glyphs[0].rect.yMax(), 270);
    EXPECT_NEAR(middle.glyphs[0].rect.center().y, 150, 10);
    EXPECT_GE(bottom.glyphs[0].rect.y, 0);
    EXPECT_LT(bottom.glyphs[0].rect.y, 20);
    // The line's left edge plus half its width should land on the box's middle, 400 / 2 = 200.
    EXPECT_NEAR(middle.glyphs[0].rect.x + middle.width / 2, 200, 3);
}

TEST(TextLayoutTest, ScriptsWithoutSpacesBreakBetweenCharacters) {
    const float w = FontLibrary::Get().Glyph(U'日', 20).advance;
    // Three characters fit in 3.5 widths, so eight break as 3 + 3 + 2, and glyph 3 opens the
    // second line.
    const TextLayout l = Lay("日本語のテキスト", {0, 0, 3.5f * w, 300});
    EXPECT_EQ(l.lineCount, 3);
    ASSERT_EQ(l.glyphs.size(), 8u);
    EXPECT_EQ(l.glyphs[3].line, 1);
    // Thai: a mark never starts a line.
    const float k = FontLibrary::Get().Glyph(U'ก', 20).advance;
    // Two letters and a mark of no width fit in 2.5 letter widths, so the break falls close to the
    // marks.
    const TextLayout thai = Lay("กก่กก่กก่", {0, 0, 2.5f * k, 300});
    for (size_t i = 0; i < thai.glyphs.size(); ++i)
        if (thai.glyphs[i].glyph == &FontLibrary::Get().Glyph(U'่', 20)) {
            // The string opens with a letter, so a mark has a glyph before it and i - 1 does not
            // wrap below zero.
            EXPECT_EQ(thai.glyphs[i].line, thai.glyphs[i - 1].line);
        }
}

TEST_F(UiFixture, TextDrawsSharpAtTheCanvasScaleWithItsOutline) {
    SceneObject& label = canvasObject->CreateChild("label");
    Text& text = label.AddComponent<Text>();
    text.rectTransform().SetSizeDelta({300, 100});
    text.text = "Hi";
    text.fontSize = 20;
    text.color = Color::yellow();
    auto& ui = scene.GetSystem<UiSystem>();
    ui.Draw(scene);
    const auto plain = ui.DrawList().Quads();
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].color, Color::yellow());
    EXPECT_EQ(Texture2D::Find(plain[0].texture)->format(), Texture2D::Format::Alpha8);

    canvas->SetScaleFactor(2.0f);
    ui.Draw(scene);
    const auto doubled = ui.DrawList().Quads();
    ASSERT_EQ(doubled.size(), 2u);
    EXPECT_NEAR(doubled[0].rect.height, 2 * plain[0].rect.height, 2.0f) << "drawn at 40 px, not stretched";
    // Another uv origin means another atlas region, so the 20 px glyph was not reused.
    EXPECT_FALSE(doubled[0].uv.x == plain[0].uv.x && doubled[0].uv.y == plain[0].uv.y)
        << "a glyph of its own size";

    text.outlineWidth = 1.0f;
    text.outlineColor = Color::blue();
    ui.Draw(scene);
    const auto outlined = ui.DrawList().Quads();
    // Each of the two letters has eight outline copies and itself: 2 * 8 + 2 = 18. The sixteen
    // outline quads come first, so 16 is the first letter.
    ASSERT_EQ(outlined.size(), 18u);
    EXPECT_EQ(outlined[0].color, Color::blue());
    EXPECT_EQ(outlined.back().color, Color::yellow()) << "letters over their outline";
    EXPECT_NEAR(outlined[16].rect.x - outlined[0].rect.x, 2.0f, 1e-3f) << "one canvas unit at scale 2";
}

TEST_F(UiFixture, MissingFontsLogOnceAndDrawNothing) {
    std::vector<std::string> lines;
    // The sink holds `lines` by reference, so it has to be removed before this test returns.
    const int sink = Log::AddSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    FontLibrary::SetDefault(std::make_unique<FontLibrary>(std::vector<std::string>{"/nonexistent/font.ttf"}));
    SceneObject& label = canvasObject->CreateChild("label");
    Text& text = label.AddComponent<Text>();
    text.text = "Nothing to see";
    auto& ui = scene.GetSystem<UiSystem>();
    ui.Draw(scene);
    ui.Draw(scene);
    EXPECT_TRUE(ui.DrawList().Quads().empty());
    EXPECT_EQ(text.PreferredSize(), Vec2(0, 0));
    const auto errors = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("text will not be drawn") != l.npos;
    });
    // Counted after two draws and a size query, so one message has to cover all three.
    EXPECT_EQ(errors, 1);
    Log::RemoveSink(sink);
    // The default library is static and would carry over into later tests. The checks above are
    // EXPECT, not ASSERT, so a failed one still gets here.
    FontLibrary::SetDefault(nullptr);
}
