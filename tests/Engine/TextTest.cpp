// Fonts, TextMesh and the wrapping text block: measuring, font fallback, placement of the drawn lines,
// rich text, line breaking, the cached line textures and broken font files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/Text/FontRaster.h"
#include "Engine/Text/FontRichText.h"
#include "Engine/Text/FontText.h"
#include "Engine/Text/TextBlock.h"
#include "Engine/Text/TextBlockLayout.h"
#include "Engine/Text/TextMesh.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// In world units. At character size 1 a font pixel is 0.1 units, so this allows a thousandth of a
// pixel: float rounding, but no misplaced pixel.
constexpr float kEps = 1e-4f;
// An absolute path on the machine running the tests; the font file test puts it into a chain as
// the one entry that can be loaded.
const std::string kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// World y grows upwards, so maxY is the top edge of a line and minY its bottom.
struct Box {
    float minX, minY, maxX, maxY;
    float width() const { return maxX - minX; }
    float centerX() const { return (minX + maxX) / 2; }
};

// The world-space bounds of quad `q` of an item.
Box QuadBox(const DrawItem& item, size_t q) {
    // Starts inside out, so that the first corner replaces all four values. Quads are four
    // vertices each, and the caller must make sure that quad `q` exists.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t v = q * 4; v < q * 4 + 4; ++v) {
        const Vector2 p = item.vertices[v].position;
        b = {std::min(b.minX, p.x), std::min(b.minY, p.y), std::max(b.maxX, p.x), std::max(b.maxY, p.y)};
    }
    return b;
}

// Pixels with any coverage inside the texture rectangle that quad `q` shows.
int InkOfQuad(const DrawItem& item, size_t q) {
    const Texture2D& t = *item.texture;
    // The corners may come in any order, mirrored or not, so the rectangle is found by least and
    // greatest uv, again starting inside out.
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (size_t v = q * 4; v < q * 4 + 4; ++v) {
        u0 = std::min(u0, item.vertices[v].uv.x), u1 = std::max(u1, item.vertices[v].uv.x);
        v0 = std::min(v0, item.vertices[v].uv.y), v1 = std::max(v1, item.vertices[v].uv.y);
    }
    int ink = 0;
    // Uvs run from 0 to 1 over the texture, with row 0 of the pixels at v = 0. The far edges are
    // left out, so neighbouring rectangles share no pixel.
    for (int y = static_cast<int>(v0 * t.height()); y < static_cast<int>(v1 * t.height()); ++y)
        for (int x = static_cast<int>(u0 * t.width()); x < static_cast<int>(u1 * t.width()); ++x)
            ink += t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3] > 0;
    return ink;
}

// Collects what a renderer would hand to the render pass, with no graphics set up. The items own
// their vertices, so they keep the old positions when the object moves later, but they point to
// the live texture, whose pixels may be redrawn.
std::vector<DrawItem> Submitted(Renderer& r) {
    std::vector<DrawItem> items;
    r.Submit(items);
    return items;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        root_ = Resources::root();
    }
    void TearDown() override {
        Runtime::ResetForTest();
        Resources::SetRoot(root_);
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // Font size is in pixels here, and the fields not set keep their defaults. The World owns the
    // object, so the pointer is good until World::Reset.
    static TextMesh* MakeMesh(const std::string& text, int fontSize = 20) {
        auto* mesh = GameObject::Create("Text")->AddComponent<TextMesh>();
        mesh->text = text;
        mesh->fontSize = fontSize;
        return mesh;
    }
    static TextBlock* MakeBlock(const std::string& text) {
        auto* block = GameObject::Create("Block")->AddComponent<TextBlock>();
        block->text = text;
        return block;
    }

    // A Resources folder of this test's own, holding the given files.
    void UseResources(const std::vector<std::pair<std::string, std::string>>& files) {
        // The process id keeps test processes running side by side out of each other's folder;
        // what an earlier run left under the same id is removed first.
        folder_ = fs::temp_directory_path() / ("salon-text-test-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        for (const auto& [name, content] : files) {
            fs::create_directories((folder_ / name).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the content is
            // on disk before Resources looks there.
            std::ofstream(folder_ / name) << content;
        }
        Resources::SetRoot(folder_);
    }

    // Empty until UseResources sets it, which is how TearDown knows whether to delete.
    fs::path folder_;
    fs::path root_;
};

// ---- Measuring -----------------------------------------------------------------------------------------

struct WidthCase {
    const char* name;
    // 0 stands for TextMesh::kDefaultFontSize.
    int fontSize;
    float characterSize;
    float parentScaleX, ownScaleX;
};
// gtest finds this by argument lookup and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.name;
}

class TextWidthTest : public TextTest, public ::testing::WithParamInterface<WidthCase> {};

// For a parent scale of 2, an own scale of 3 and a character size of 0.25, one pixel of advance is
// worth 0.25 * 6 * 0.1 = 0.15 units.
TEST_P(TextWidthTest, IsAdvancesTimesCharacterSizeTimesWorldScaleTimesATenth) {
    const WidthCase& c = GetParam();
    TextMesh* mesh = MakeMesh("Salon Mirt", c.fontSize);
    mesh->characterSize = c.characterSize;
    Transform* parent = GameObject::Create("Parent")->transform();
    // The parent's height is scaled by 3 in all cases, which would show in the result if the wrong
    // axis entered the width.
    parent->SetLocalScale({c.parentScaleX, 3, 1});
    mesh->transform()->SetParent(parent, false);
    mesh->transform()->SetLocalScale({c.ownScaleX, 1, 1});

    int pixels = c.fontSize == 0 ? TextMesh::kDefaultFontSize : c.fontSize;
    float advance = Font::Default()->Advance("Salon Mirt", pixels, FontStyle::Normal);
    // With no font the advance and the width would both be 0 and the comparison below would pass
    // without testing anything.
    ASSERT_GT(advance, 0);
    // The absolute value is taken of the product, so a mirrored text still has a positive width,
    // and -2 times -0.5 counts as 1.
    float expected = advance * c.characterSize * std::fabs(c.parentScaleX * c.ownScaleX) * 0.1f;
    EXPECT_NEAR(mesh->Width(), expected, kEps);
}

// Tests are named by index because gtest accepts just letters, digits and underscores in names,
// and the case names hold spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TextWidthTest,
                         ::testing::Values(WidthCase{"size 0 means 13", 0, 1, 1, 1},
                                           WidthCase{"plain", 20, 1, 1, 1},
                                           WidthCase{"half character size", 20, 0.5f, 1, 1},
                                           WidthCase{"scaled parent", 20, 1, 2, 1},
                                           WidthCase{"scaled parent and own scale", 20, 0.25f, 2, 3},
                                           WidthCase{"flipped", 40, 1, -1, 1},
                                           WidthCase{"flipped twice", 40, 1, -2, -0.5f}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(TextTest, AdvanceIsTheSumOfGlyphAdvancesAndGrowsWithTheFontSize) {
    const Font& font = *Font::Default();
    float whole = font.Advance("Salon", 40, FontStyle::Normal);
    float sum = 0;
    for (char c : std::string("Salon"))
        sum += font.Advance(std::string(1, c), 40, FontStyle::Normal);
    // Compared without tolerance: the whole must be the same additions, glyph by glyph. Kerning
    // between any pair would break the equality.
    EXPECT_EQ(whole, sum) << "no kerning or shaping in the measure";
    // Twice the font size gives about twice the advance; the tolerance leaves room for glyphs
    // whose advance does not scale exactly.
    EXPECT_NEAR(font.Advance("Salon", 80, FontStyle::Normal) / whole, 2.0f, 0.1f);
    EXPECT_GT(font.Advance("Salon", 40, FontStyle::Bold), whole);

    TextMesh* small = MakeMesh("Salon", 20);
    TextMesh* large = MakeMesh("Salon", 60);
    EXPECT_NEAR(large->Width() / small->Width(), 3.0f, 0.25f);
}

// U+10FFFD is a private use character that none of the fonts covers. It must count as nothing, not
// as the width of a box for missing glyphs.
TEST_F(TextTest, CharactersNoFontHasAndControlsAddNothing) {
    const Font& font = *Font::Default();
    float ab = font.Advance("ab", 20, FontStyle::Normal);
    EXPECT_EQ(font.Advance("a\U0010FFFDb", 20, FontStyle::Normal), ab);
    EXPECT_EQ(font.Advance("a\tb\r", 20, FontStyle::Normal), ab);
    EXPECT_EQ(font.Advance("\U0010FFFD", 20, FontStyle::Normal), 0);
    // Multi-line text measures as one line.
    EXPECT_NEAR(MakeMesh("a\nb")->Width(), MakeMesh("ab")->Width(), kEps);
}

struct WordCase {
    const char* text;
    const char* widest;  // measured as a TextMesh of its own
};

// Mesh and word get the same font size and character size, so the scale cancels out. Spaces at the
// ends or in a row make no words of their own, and a word keeps its tags: bold "wide" beats the
// plain one, and "y" is measured at size 40, not 20.
TEST_F(TextTest, WidestWordSplitsAtSpaces) {
    const WordCase cases[] = {
        {"a bbb cc", "bbb"},
        {"  x  ", "x"},
        {"one", "one"},
        {"", ""},
        {"ii  mmm i", "mmm"},
        {"<b>wide</b> wide", "<b>wide</b>"},
        {"x <size=40>y</size>", "<size=40>y</size>"},
    };
    for (const WordCase& c : cases) {
        TextMesh* mesh = MakeMesh(c.text);
        mesh->characterSize = 0.5f;
        TextMesh* word = MakeMesh(c.widest);
        word->characterSize = 0.5f;
        EXPECT_NEAR(mesh->WidthOfWidestWord(), word->Width(), kEps) << c.text;
    }
    EXPECT_EQ(MakeMesh("")->WidthOfWidestWord(), 0);
}

// ---- Fallback chain ------------------------------------------------------------------------------------

struct ScriptCase {
    const char* language;
    const char* text;
    const char* file;  // part of the name of the file whose face draws the first character
};

// The file is checked for the first character alone; the advance and the drawn pixels cover the
// whole text.
TEST_F(TextTest, EachCharacterUsesTheFirstFontOfTheChainThatHasIt) {
    const ScriptCase cases[] = {
        {"Latin", "Salon", "NotoSans-Regular"},
        {"Cyrillic", "Привет", "NotoSans-Regular"},
        {"Greek", "Γειά σου", "NotoSans-Regular"},
        {"Arabic", "مرحبا بكم", "NotoSansArabic-Regular"},
        {"Thai", "สวัสดีครับ", "NotoSansThai-Regular"},
        {"Japanese", "こんにちは", "NotoSansCJK-Regular"},
        {"Korean", "안녕하세요", "NotoSansCJK-Regular"},
        {"Chinese", "你好世界", "NotoSansCJK-Regular"},
        {"emoji, last in the chain", "😀", "DejaVuSans.ttf"},
    };
    const Font& font = *Font::Default();
    for (const ScriptCase& c : cases) {
        // FileFor takes one code point, while the literals are UTF-8 with several bytes for most
        // of these characters.
        std::u32string text = text::DecodeUtf8(c.text);
        EXPECT_TRUE(Contains(font.FileFor(text[0], FontStyle::Normal), c.file))
            << c.language << ": " << font.FileFor(text[0], FontStyle::Normal);
        EXPECT_GT(font.Advance(c.text, 20, FontStyle::Normal), 0) << c.language;

        TextMesh* mesh = MakeMesh(c.text);
        auto items = Submitted(*mesh);
        ASSERT_EQ(items.size(), 1u) << c.language;
        // A line is one quad showing a texture with the whole line in it, not one quad a glyph, so
        // four vertices whatever the length.
        ASSERT_EQ(items[0].vertices.size(), 4u) << c.language;
        // Measuring alone would not notice a texture left blank; this counts pixels that were
        // really drawn.
        EXPECT_GT(InkOfQuad(items[0], 0), 20) << c.language << ": glyph pixels are drawn";
    }
    // An empty name means that no face in the chain has the character.
    EXPECT_EQ(font.FileFor(U'\U0010FFFD', FontStyle::Normal), "");
}

TEST_F(TextTest, StylesUseTheirOwnFilesFirstThenTheRegularOnes) {
    const Font& font = *Font::Default();
    EXPECT_TRUE(Contains(font.FileFor(U'A', FontStyle::Bold), "NotoSans-Bold"));
    EXPECT_TRUE(Contains(font.FileFor(U'A', FontStyle::Italic), "NotoSans-Italic"));
    EXPECT_TRUE(Contains(font.FileFor(U'A', FontStyle::BoldAndItalic), "NotoSans-BoldItalic"));
    // No italic Thai file: the regular Thai face is slanted instead.
    EXPECT_TRUE(Contains(font.FileFor(U'ก', FontStyle::Italic), "NotoSansThai-Regular"));
    EXPECT_GT(font.Advance("สวัสดี", 20, FontStyle::Italic), 0);
}

// A face of the CJK collection holds over 2 MB: Latin text of any size and style, its line drawn, must not
// open one; a Han character opens the one face it needs at its size.
TEST_F(TextTest, FallbackFilesOpenOnlyForTheGlyphsTheyDraw) {
    const std::string cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    const std::string cjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    const Font& font = *Font::Default();
    ASSERT_TRUE(Contains(font.FileFor(U'中', FontStyle::Normal), "NotoSansCJK-Regular"));
    const int regular = FontLibrary::OpenHandles(cjk), bold = FontLibrary::OpenHandles(cjkBold);
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold})
        for (int pixels : {23, 57}) {
            EXPECT_GT(font.Advance("Salon 12!", pixels, style), 0);
            EXPECT_GT(font.Metrics(pixels, style).height, 0);
            EXPECT_GT(RenderLine(font, {{U"Salon 12!", style, pixels, Color::white()}}).width, 0);
        }
    EXPECT_EQ(FontLibrary::OpenHandles(cjk), regular);
    EXPECT_EQ(FontLibrary::OpenHandles(cjkBold), bold);

    EXPECT_GT(font.Advance("中", 57, FontStyle::Normal), 0);
    EXPECT_EQ(FontLibrary::OpenHandles(cjk), regular + 1);
    EXPECT_GT(font.Advance("中文", 57, FontStyle::Normal), 0);
    EXPECT_EQ(FontLibrary::OpenHandles(cjk), regular + 1) << "kept for that size";
    EXPECT_EQ(FontLibrary::OpenHandles(cjkBold), bold);
}

TEST_F(TextTest, ArabicIsDrawnRightToLeftAfterALatinWordInAnArabicLine) {
    // An Arabic line that starts with Arabic: the Latin word after it sits at the left.
    TextMesh* mixed = MakeMesh("مرحبا Salon", 40);
    // The font size must equal that of the mixed line, or the columns could not match.
    TextMesh* latin = MakeMesh("Salon", 40);
    auto m = Submitted(*mixed);
    auto l = Submitted(*latin);
    ASSERT_EQ(m.size(), 1u);
    ASSERT_EQ(l.size(), 1u);
    // Compare the left part of the mixed line with the Latin word alone, column by column of ink.
    const Texture2D& mt = *m[0].texture;
    const Texture2D& lt = *l[0].texture;
    // Reduces a strip of the texture to one flag a column: does it hold any pixel with alpha?
    // Heights are left out, so lines sitting on different rows can still be compared.
    auto inkColumns = [](const Texture2D& t, int from, int to) {
        std::vector<bool> cols;
        for (int x = from; x < to; ++x) {
            bool any = false;
            for (int y = 0; y < t.height(); ++y)
                any = any || t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3];
            cols.push_back(any);
        }
        return cols;
    };
    // Back from world units to pixels: at character size 1 a pixel is 0.1 units, so a width of 9.5
    // units is 95 columns. Rounding takes away the float error before the cast.
    int latinWidth = static_cast<int>(std::lround(QuadBox(l[0], 0).width() / (0.1f)));
    // Two empty strips would be equal, so there must be something to compare.
    ASSERT_GT(latinWidth, 10);
    // The mixed line has to be the wider one, so that the columns compared lie within it;
    // inkColumns checks no bounds.
    ASSERT_GT(QuadBox(m[0], 0).width(), QuadBox(l[0], 0).width());
    // Both textures start their band at the same padding column.
    EXPECT_EQ(inkColumns(mt, 0, latinWidth), inkColumns(lt, 0, latinWidth));
}

// ---- Placement of the drawn lines ----------------------------------------------------------------------

struct AnchorCase {
    // With a single line the block and the line are the same box. MiddleRight, for one, gives left
    // -1 and top 0.5: the line ends at x = 0 and its top is half a line height above the origin.
    TextAnchor anchor;
    float left;  // of the line, in widths of the line
    float top;   // in heights of the line
};

TEST_F(TextTest, AnchorPlacesTheBlockAroundTheOrigin) {
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},           {TextAnchor::UpperCenter, -0.5f, 0},
        {TextAnchor::UpperRight, -1, 0},         {TextAnchor::MiddleLeft, 0, 0.5f},
        {TextAnchor::MiddleCenter, -0.5f, 0.5f}, {TextAnchor::MiddleRight, -1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},           {TextAnchor::LowerCenter, -0.5f, 1},
        {TextAnchor::LowerRight, -1, 1},
    };
    const float k = 0.1f;  // characterSize 1
    // The height of a line comes from the font's line skip and not from the glyphs, so "Hello"
    // takes the same room as any other text.
    const float lineHeight = Font::Default()->Metrics(20, FontStyle::Normal).lineSkip * k;
    for (const AnchorCase& c : cases) {
        TextMesh* mesh = MakeMesh("Hello");
        mesh->anchor = c.anchor;
        auto items = Submitted(*mesh);
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(items[0].vertices.size(), 4u);
        Box b = QuadBox(items[0], 0);
        int anchor = static_cast<int>(c.anchor);
        // The width is read from the drawn quad itself, so this checks placement and not
        // measuring.
        EXPECT_NEAR(b.minX, c.left * b.width(), kEps) << "anchor " << anchor;
        EXPECT_NEAR(b.maxY, c.top * lineHeight, kEps) << "anchor " << anchor;
        EXPECT_GT(b.width(), 1.0f) << "five glyphs at 20 pixels";
    }
}

// The vertices are already in world space when submitted. Turned by 90 degrees and moved by (1,
// 2), a corner at (3, -1) ends at (1 + 1, 2 + 3) = (2, 5). The depth comes from the position
// alone.
TEST_F(TextTest, QuadsGoThroughTheTransform) {
    TextMesh* mesh = MakeMesh("Hello");
    mesh->characterSize = 0.5f;
    auto plain = Submitted(*mesh);
    mesh->transform()->SetLocalPosition({1, 2, 5});
    mesh->transform()->SetLocalAngle(90);
    auto turned = Submitted(*mesh);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_FLOAT_EQ(turned[0].z, 5);
    for (size_t v = 0; v < 4; ++v) {
        // A quarter turn: (x, y) -> (-y, x), then the offset.
        Vector2 p = plain[0].vertices[v].position;
        Vector2 q = turned[0].vertices[v].position;
        EXPECT_NEAR(q.x, 1 - p.y, kEps);
        EXPECT_NEAR(q.y, 2 + p.x, kEps);
    }
}

TEST_F(TextTest, AlignmentPlacesEachLineInTheBlockAndLineSpacingSpreadsThem) {
    const float lineHeight = Font::Default()->Metrics(20, FontStyle::Normal).lineSkip * 0.1f;
    // `shared` names the edge that the lines have in common: 0 left, 1 centre, 2 right.
    for (auto [alignment, shared] : {std::pair{TextAlignment::Left, 0}, std::pair{TextAlignment::Center, 1},
                                     std::pair{TextAlignment::Right, 2}}) {
        TextMesh* mesh = MakeMesh("A much wider line\nab\n\nlast");
        mesh->alignment = alignment;
        mesh->lineSpacing = 1.5f;
        auto items = Submitted(*mesh);
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(items[0].vertices.size(), 12u) << "three quads: the empty line draws nothing";
        // Quads are numbered without the empty line, so quad 2 is the fourth line of the text.
        Box wide = QuadBox(items[0], 0), narrow = QuadBox(items[0], 1), last = QuadBox(items[0], 2);
        // The lines must differ clearly in width, or the three alignments would place them nearly
        // alike and prove little.
        EXPECT_GT(wide.width(), narrow.width() * 3);
        float blockWidth = wide.width();
        if (shared == 0) {
            EXPECT_NEAR(narrow.minX, 0, kEps);
        } else if (shared == 1) {
            EXPECT_NEAR(narrow.centerX(), blockWidth / 2, kEps);
        } else {
            EXPECT_NEAR(narrow.maxX, blockWidth, kEps);
        }
        // The widest line spans the whole block, so its left edge stays at 0 whatever the
        // alignment.
        EXPECT_NEAR(wide.minX, 0, kEps);
        EXPECT_NEAR(wide.maxY - narrow.maxY, lineHeight * 1.5f, kEps);
        EXPECT_NEAR(wide.maxY - last.maxY, lineHeight * 1.5f * 3, kEps);
        for (size_t q = 0; q < 3; ++q)
            EXPECT_GT(InkOfQuad(items[0], q), 10) << "quad " << q;
    }
}

// ---- Cached line textures ------------------------------------------------------------------------------

TEST_F(TextTest, TextureIsRedrawnOnlyWhenTheDrawingChanges) {
    TextMesh* mesh = MakeMesh("12");
    mesh->color = {1, 0, 0, 1};
    auto first = Submitted(*mesh);
    ASSERT_EQ(first.size(), 1u);
    const Texture2D* texture = first[0].texture;
    // The version goes up when the pixels are changed, so an equal version on the same texture
    // means that nothing was drawn.
    const uint64_t version = texture->version();

    Submitted(*mesh);
    mesh->color.a = 0.25f;  // a fade: only the vertices change
    auto faded = Submitted(*mesh);
    EXPECT_EQ(faded[0].texture, texture);
    EXPECT_EQ(texture->version(), version);
    // Alpha travels in the vertices, which is what makes a fade cheap, while red, green and blue
    // are part of the drawing.
    EXPECT_FLOAT_EQ(faded[0].vertices[0].color.a, 0.25f);

    // Red is drawn into the pixels.
    int red = 0, other = 0;
    // Fully clear pixels are passed over. The rest must be pure red, even on the soft edges of the
    // glyphs, where coverage goes into alpha and not into the colour.
    for (size_t i = 0; i < texture->pixels().size(); i += 4) {
        if (texture->pixels()[i + 3] == 0) continue;
        (texture->pixels()[i] == 255 && texture->pixels()[i + 1] == 0 ? red : other)++;
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);

    mesh->text = "34";  // same size: drawn into the same texture
    Submitted(*mesh);
    // The pointer stays and the version rises: the old texture is reused as long as the new text
    // fits.
    EXPECT_EQ(mesh->texture(), texture);
    EXPECT_GT(texture->version(), version);

    // Every other input of the drawing draws again, into this texture or a larger one.
    auto drawing = [mesh] { return std::pair{mesh->texture(), mesh->texture()->version()}; };
    // The changes add up, each starting from the state the last one left. The colour keeps its
    // alpha of 0.25 so that the change is in the drawn part, and switching rich text off makes the
    // tags of the step before visible as characters.
    const std::function<void()> changes[] = {
        [mesh] {
            mesh->color = {0, 0, 1, 0.25f};
        },
        [mesh] { mesh->fontStyle = FontStyle::Bold; },
        [mesh] { mesh->fontSize = 24; },
        [mesh] { mesh->text = "<i>34</i>"; },
        [mesh] { mesh->richText = false; },
        [mesh] { mesh->font = Font::LoadAsset("Fonts/Default"); },
    };
    // Must come before the loop, since the last change loads its font from this folder when it
    // runs.
    Resources::SetRoot(fs::path(SALON_TEST_FIXTURES) / ".." / ".." / "assets" / "Resources");
    for (size_t i = 0; i < std::size(changes); ++i) {
        // Texture and version are compared as a pair, because a redraw may go into the same
        // texture or into a new one.
        auto before = drawing();
        changes[i]();
        Submitted(*mesh);
        EXPECT_NE(drawing(), before) << "change " << i;
    }
    // Anchor, character size and line spacing move or stretch the quads, which needs no new
    // pixels.
    auto before = drawing();
    mesh->anchor = TextAnchor::LowerRight;
    mesh->characterSize = 3;
    mesh->lineSpacing = 2;
    Submitted(*mesh);
    EXPECT_EQ(drawing(), before) << "placement alone does not draw again";
}

TEST_F(TextTest, GrowingTextMakesFewTextures) {
    TextMesh* mesh = MakeMesh("");
    std::vector<const Texture2D*> textures;
    for (int i = 0; i < 60; ++i) {
        mesh->text += "m";
        Submitted(*mesh);
        // A texture is noted when it differs from the one before, so the list is as long as the
        // number of textures used in turn.
        if (textures.empty() || textures.back() != mesh->texture()) textures.push_back(mesh->texture());
    }
    // From 1 to 60 letters with growth by half takes at most 11 steps, as 1.5 to the 10th is about
    // 57.7 and to the 11th about 86.5; with the first texture that makes 12.
    EXPECT_LE(textures.size(), 12u) << "the texture grows by half each time it is outgrown";
}

TEST_F(TextTest, NothingIsSubmittedForEmptyTextOrAFontWithoutFiles) {
    EXPECT_TRUE(Submitted(*MakeMesh("")).empty());
    EXPECT_TRUE(Submitted(*MakeMesh("\U0010FFFD")).empty()) << "no font has the character";
    TextBlock* block = MakeBlock("");
    EXPECT_TRUE(Submitted(*block).empty());
    EXPECT_EQ(block->PreferredHeight(), 0);
    // The block reports no lines here, although WrapLines itself gives one empty line for an empty
    // text.
    EXPECT_TRUE(block->Lines().empty());
}

// ---- Rich text -----------------------------------------------------------------------------------------

struct RichCase {
    const char* source;
    // In order of appearance. Neighbouring text of the same style is expected as a single span.
    std::vector<text::RichSpan> spans;
};

// The defaults describe text outside any tag: size 0 and no colour mean that no tag has set them.
text::RichSpan Span(const char32_t* t, bool b = false, bool i = false, int size = 0,
                    std::optional<Color> color = std::nullopt) {
    return {t, b, i, size, color};
}

TEST_F(TextTest, RichTextTagsBecomeStyledSpans) {
    const Color red{1, 0, 0, 1};
    // The alpha byte 80 in hexadecimal is 128, so the tag gives 128 / 255 and not exactly one
    // half.
    const Color half{1, 0, 0, 128 / 255.0f};
    // Tags of one kind nest: closing size 200 brings back 50, not the default. Kinds are
    // independent, so </b> may close inside an open colour, which then goes on. An inner <b>
    // within <b> changes nothing and splits no span. A line break tag becomes a newline in the
    // text, and a tag that fails to parse is kept as plain characters.
    const RichCase cases[] = {
        {"plain", {Span(U"plain")}},
        {"", {}},
        {"a <b>bold</b> c", {Span(U"a "), Span(U"bold", true), Span(U" c")}},
        {"<i>it</i>", {Span(U"it", false, true)}},
        {"<b><i>both</i></b>", {Span(U"both", true, true)}},
        {"<b>x<b>y</b>z</b>", {Span(U"xyz", true)}},
        {"<size=150>big</size>", {Span(U"big", false, false, 150)}},
        {"<size=50>a<size=200>b</size>c</size>",
         {Span(U"a", false, false, 50), Span(U"b", false, false, 200), Span(U"c", false, false, 50)}},
        {"<color=red>r</color>", {Span(U"r", false, false, 0, red)}},
        {"<color=#FF000080>r</color>", {Span(U"r", false, false, 0, half)}},
        {"<color=#ff0000>r</color>", {Span(U"r", false, false, 0, red)}},
        {"<color=\"red\">r</color>", {Span(U"r", false, false, 0, red)}},
        {"<b>a<color=red>b</b>c</color>",
         {Span(U"a", true), Span(U"b", true, false, 0, red), Span(U"c", false, false, 0, red)}},
        {"one<br>two\nthree", {Span(U"one\ntwo\nthree")}},
        {"<b>a<br/>b</b>", {Span(U"a\nb", true)}},
        // Unknown, malformed and unmatched tags stay as written.
        {"<u>x</u>", {Span(U"<u>x</u>")}},
        {"<B>x</B>", {Span(U"<B>x</B>")}},
        {"<b>never closed", {Span(U"<b>never closed")}},
        {"closes nothing</i>", {Span(U"closes nothing</i>")}},
        {"<size=big>x</size>", {Span(U"<size=big>x</size>")}},
        {"<size=0>x</size>", {Span(U"<size=0>x</size>")}},
        {"<color=#12345>x</color>", {Span(U"<color=#12345>x</color>")}},
        {"<color=reddish>x</color>", {Span(U"<color=reddish>x</color>")}},
        {"a < b > c", {Span(U"a < b > c")}},
        {"<<b>x</b>", {Span(U"<"), Span(U"x", true)}},
        {"1 <i>2</i> <3", {Span(U"1 "), Span(U"2", false, true), Span(U" <3")}},
        {"<b>Привет</b>", {Span(U"Привет", true)}},
    };
    for (const RichCase& c : cases) {
        auto spans = text::ParseRichText(c.source);
        // Must stop here on a mismatch, as the loop uses one index for both lists.
        ASSERT_EQ(spans.size(), c.spans.size()) << c.source;
        for (size_t i = 0; i < spans.size(); ++i) {
            // The texts are also compared as UTF-8, so that a failure prints something readable
            // before the whole spans are compared.
            EXPECT_EQ(text::EncodeUtf8(spans[i].text), text::EncodeUtf8(c.spans[i].text))
                << c.source << " #" << i;
            EXPECT_EQ(spans[i], c.spans[i]) << c.source << " #" << i;
        }
    }
}

TEST_F(TextTest, RichTextOnTextMeshIsOptional) {
    TextMesh* rich = MakeMesh("<b>Salon</b>");
    TextMesh* literal = MakeMesh("<b>Salon</b>");
    literal->richText = false;
    TextMesh* bold = MakeMesh("Salon");
    bold->fontStyle = FontStyle::Bold;
    EXPECT_NEAR(rich->Width(), bold->Width(), kEps);
    // With rich text off the tags count like other text: all twelve characters of markup... and
    // the word are measured at 20 pixels, times 0.1.
    float tagsShown = Font::Default()->Advance("<b>Salon</b>", 20, FontStyle::Normal) * 0.1f;
    EXPECT_NEAR(literal->Width(), tagsShown, kEps);
}

// ---- Line breaking -------------------------------------------------------------------------------------

struct WrapCase {
    const char32_t* text;
    // 0 means no limit, as the third case shows: lines then end at newlines alone.
    float maxWidth;  // every character is 1 wide
    std::vector<std::u32string> lines;
};

TEST_F(TextTest, LinesBreakAtSpacesAroundCjkAndInsideOverlongWords) {
    // In "aaa bbb ccc" at 7 the first two words take exactly 7 and fit; the space at the break
    // belongs to neither line. "ab cdefgh" at 4 moves the long word to a line of its own before
    // cutting it into 4 and 2. Spaces after a newline are kept. A closing mark may not start a
    // line and an opening one may not end it, so at 2 the full stop pulls its character down with
    // it, and a combining accent stays with its letter.
    const WrapCase cases[] = {
        {U"aaa bbb ccc", 7, {U"aaa bbb", U"ccc"}},
        {U"aaa bbb ccc", 100, {U"aaa bbb ccc"}},
        {U"aaa bbb ccc", 0, {U"aaa bbb ccc"}},
        {U"aaa bbb ccc", 3, {U"aaa", U"bbb", U"ccc"}},
        {U"aa    bb", 3, {U"aa", U"bb"}},
        {U"aaaaaaaaaa", 4, {U"aaaa", U"aaaa", U"aa"}},
        {U"ab cdefgh", 4, {U"ab", U"cdef", U"gh"}},
        {U"a\n\nb", 10, {U"a", U"", U"b"}},
        {U"a\n  b", 10, {U"a", U"  b"}},
        {U"end\n", 10, {U"end", U""}},
        {U"", 10, {U""}},
        {U"日本語のテキスト", 3, {U"日本語", U"のテキ", U"スト"}},
        {U"Hello世界", 6, {U"Hello世", U"界"}},
        {U"日本。語", 2, {U"日", U"本。", U"語"}},
        {U"日「本」", 3, {U"日", U"「本」"}},
        {U"ab\u0301", 2, {U"a", U"b\u0301"}},
        {U"x      ", 2, {U"x"}},
    };
    for (const WrapCase& c : cases) {
        std::u32string text = c.text;
        // One width for each code point, the combining accent included, so that text counts as 3
        // wide.
        std::vector<float> widths(text.size(), 1.0f);
        std::vector<std::u32string> lines;
        // A line is a range from `begin` up to but not including `end`. Characters between two
        // ranges, such as the spaces at a break, are in no line.
        for (const text::WrappedLine& l : text::WrapLines(text, widths, c.maxWidth))
            lines.push_back(text.substr(l.begin, l.end - l.begin));
        std::vector<std::string> got, want;
        for (const auto& l : lines)
            got.push_back(text::EncodeUtf8(l));
        for (const auto& l : c.lines)
            want.push_back(text::EncodeUtf8(l));
        EXPECT_EQ(got, want) << text::EncodeUtf8(text) << " in " << c.maxWidth;
    }
}

TEST_F(TextTest, TextBlockWrapsAtItsWidthAndIsAsHighAsItsLines) {
    TextBlock* block = MakeBlock("aa aa aa aa aa");
    block->fontSize = 0.2f;
    const Font& font = *Font::Default();
    // Read after fontSize is set, so that the factor belongs to the size under test. It turns
    // advances at the fixed layout size into world units.
    float unitsPerPixel = block->LayoutUnitsPerPixel();
    ASSERT_GT(unitsPerPixel, 0);
    // Room for "aa aa" and a bit, not for "aa aa aa".
    block->width = (font.Advance("aa aa", TextBlock::kLayoutPixels, FontStyle::Normal) +
                    font.Advance("a", TextBlock::kLayoutPixels, FontStyle::Normal)) *
                   unitsPerPixel;
    EXPECT_EQ(block->Lines(), (std::vector<std::string>{"aa aa", "aa aa", "aa"}));
    // The height is the number of lines times the font size: 3 * 0.2 = 0.6.
    EXPECT_NEAR(block->PreferredHeight(), 3 * 0.2f, kEps);

    for (auto [alignment, name] :
         {std::pair{TextAlignment::Left, "left"}, std::pair{TextAlignment::Center, "center"},
          std::pair{TextAlignment::Right, "right"}}) {
        block->alignment = alignment;
        auto items = Submitted(*block);
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(items[0].vertices.size(), 12u);
        for (size_t q = 0; q < 3; ++q) {
            Box b = QuadBox(items[0], q);
            // The distance from where the line should be, which has to be 0: its left edge from 0,
            // its middle from the middle of the block, or its right edge from the block's width.
            // The block's own width counts here and not that of its widest line, as it does for a
            // TextMesh.
            float expected = alignment == TextAlignment::Left     ? b.minX
                             : alignment == TextAlignment::Center ? b.centerX() - block->width / 2
                                                                  : b.maxX - block->width;
            EXPECT_NEAR(expected, 0, kEps) << name << ": line " << q;
            // Layout and drawing use different pixel sizes, so a drawn line may be slightly wider
            // than it was measured; 5 percent is allowed for that.
            EXPECT_LT(b.width(), block->width * 1.05f) << name << ": drawn lines keep to the width";
            EXPECT_GT(InkOfQuad(items[0], q), 10) << name;
            // The tops go down from the origin by one font size a line: 0, -0.2, -0.4.
            EXPECT_NEAR(b.maxY, -0.2f * q, kEps) << name << ": line " << q;
        }
    }

    // Tags wrap with the text and a larger size makes its line higher.
    block->text = "<size=200>aa</size> aa aa <b>aa</b>";
    // The large "aa" is as wide as four letters, so with a space and two more letters it needs six
    // and a space, while the block has room for five and a space. It stands alone, "aa aa" fits on
    // the second line and the bold word goes to the third.
    EXPECT_EQ(block->Lines().size(), 3u);
    EXPECT_EQ(block->Lines().front(), "aa");
    // A line is as high as its largest text: 0.4 for the doubled one and 0.2 for each of the
    // others, 0.8 in all.
    EXPECT_NEAR(block->PreferredHeight(), 0.2f * 2 + 0.2f + 0.2f, kEps);

    block->text = "aa<br>aa\naa";
    // Wide enough that none of the breaks can come from wrapping.
    block->width = 100;
    EXPECT_EQ(block->Lines(), (std::vector<std::string>{"aa", "aa", "aa"}));
}

TEST_F(TextTest, TextBlockLayoutDoesNotDependOnTheScreenButItsDrawingDoes) {
    TextBlock* block = MakeBlock("Long texts wrap the same on every screen, whatever its size in pixels.");
    block->fontSize = 0.1f;
    block->width = 1.0f;
    auto lines = block->Lines();
    // A text on one line would wrap the same at any size and prove nothing.
    ASSERT_GT(lines.size(), 2u);
    int pixels = block->drawPixels();
    auto items = Submitted(*block);
    ASSERT_EQ(items.size(), 1u);
    const Texture2D* texture = items[0].texture;
    // Kept by value, because the texture may be redrawn in place and its version would then move
    // on.
    uint64_t version = texture->version();

    Screen::SetSize(2560, 1440);
    EXPECT_EQ(block->Lines(), lines);
    // Twice the screen height gives twice the pixels, give or take one for rounding to whole
    // pixels.
    EXPECT_NEAR(block->drawPixels(), 2 * pixels, 1);
    auto sharper = Submitted(*block);
    // Drawing again may fill the old texture or replace it. The old one is looked into just when
    // it is still in use.
    EXPECT_TRUE(sharper[0].texture != texture || texture->version() != version) << "drawn again, larger";
    // The same lines in the same places.
    for (size_t q = 0; q < lines.size(); ++q)
        EXPECT_NEAR(QuadBox(sharper[0], q).maxY, QuadBox(items[0], q).maxY, 0.01f) << "line " << q;
}

TEST_F(TextTest, TextBlockWithBadSizesWarnsAndDrawsWhatItCan) {
    TextBlock* block = MakeBlock("some text");
    block->fontSize = 0;
    // The log goes to stderr, so the calls expected to warn have to run between the start and the
    // end of the capture.
    testing::internal::CaptureStderr();
    EXPECT_EQ(block->PreferredHeight(), 0);
    EXPECT_TRUE(Submitted(*block).empty());
    std::string log = testing::internal::GetCapturedStderr();
    // A size of 0 is reported and gives an empty result instead of a division by zero or a failed
    // test run.
    EXPECT_TRUE(Contains(log, "fontSize 0 draws nothing")) << log;

    block->fontSize = 0.1f;
    block->width = -1;
    testing::internal::CaptureStderr();
    // A negative width is treated as no width limit, so the text stays on one line and is still
    // drawn.
    EXPECT_EQ(block->Lines(), std::vector<std::string>{"some text"});
    log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(log, "lines break at line breaks only")) << log;
    EXPECT_EQ(Submitted(*block).size(), 1u);
}

// ---- Font files ----------------------------------------------------------------------------------------

TEST_F(TextTest, BadFontFilesWarnAndTheRestOfTheChainServes) {
    // The chain of Mixed has four entries: a file never written, a file that is no font, a number
    // instead of a name, and one good font. None lists a missing file alone, and Broken is cut off
    // in the middle of its JSON.
    UseResources({
        {"Fonts/Mixed.font",
         R"({"files": ["Fonts/missing.ttf", "Fonts/junk.ttf", 7, ")" + kNotoSans + R"("]})"},
        {"Fonts/junk.ttf", "this is not a font"},
        {"Fonts/None.font", R"({"files": ["Fonts/missing.ttf"]})"},
        {"Fonts/Broken.font", "{\"files\": ["},
    });
    testing::internal::CaptureStderr();
    Font* mixed = Font::LoadAsset("Fonts/Mixed");
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(mixed, nullptr);
    EXPECT_TRUE(mixed->usable());
    EXPECT_TRUE(Contains(log, "missing.ttf\" skipped: no such file")) << log;
    EXPECT_TRUE(Contains(log, "junk.ttf\" skipped")) << log;
    // Entries are counted from 0, so the number 7 is reported as /files/2.
    EXPECT_TRUE(Contains(log, "/files/2: expected a file name")) << log;
    // Equal because the default chain takes Latin letters from the same Noto Sans file.
    EXPECT_EQ(mixed->Advance("abc", 20, FontStyle::Normal),
              Font::Default()->Advance("abc", 20, FontStyle::Normal));
    EXPECT_EQ(mixed->Advance("مرحبا", 20, FontStyle::Normal), 0) << "only Noto Sans is left in the chain";
    EXPECT_EQ(Font::LoadAsset("Fonts/Mixed"), mixed) << "loaded once";

    // gtest allows one capture of stderr at a time, so the one before must have been read before
    // the next begins.
    testing::internal::CaptureStderr();
    Font* none = Font::LoadAsset("Fonts/None");
    log = testing::internal::GetCapturedStderr();
    // A readable description with no usable file still gives a Font, unlike a broken or absent
    // description, which gives null.
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->usable());
    EXPECT_TRUE(Contains(log, "[error] Fonts/None.font: no usable font file")) << log;
    TextMesh* mesh = MakeMesh("Salon");
    mesh->font = none;
    // A font that cannot be used is not replaced by the default one: the text has no width and
    // draws nothing.
    EXPECT_EQ(mesh->Width(), 0);
    EXPECT_TRUE(Submitted(*mesh).empty());
    TextBlock* block = MakeBlock("Salon");
    block->font = none;
    EXPECT_EQ(block->PreferredHeight(), 0);
    EXPECT_TRUE(Submitted(*block).empty());

    testing::internal::CaptureStderr();
    // Both give null, but the log tells them apart: one file was found and could not be read, the
    // other was not found.
    EXPECT_EQ(Font::LoadAsset("Fonts/Broken"), nullptr);
    EXPECT_EQ(Font::LoadAsset("Fonts/Absent"), nullptr);
    log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(log, "Fonts/Broken.font: not a font description")) << log;
    EXPECT_TRUE(Contains(log, "resource not found: font \"Fonts/Absent\"")) << log;
}

TEST_F(TextTest, ShippedDefaultFontLoadsAndScenesNameFontsByPath) {
    Resources::SetRoot(fs::path(SALON_TEST_FIXTURES) / ".." / ".." / "assets" / "Resources");
    Runtime::RegisterEngineComponents();
    testing::internal::CaptureStderr();
    LoadResult r = SceneSerializer::LoadScene(R"({"objects": [{"name": "Label", "components": [
        {"type": "TextMesh", "text": "Hi", "font": "Fonts/Default", "fontSize": 30, "characterSize": 0.5,
         "anchor": 4, "alignment": 1, "lineSpacing": 1.2, "color": "#FF0000", "fontStyle": 1, "richText": false,
         "sortingOrder": 3},
        {"type": "TextBlock", "text": "Long", "font": "Fonts/Default", "fontSize": 0.2, "width": 1.5,
         "alignment": 2, "anchor": 1, "color": [0, 1, 0, 1]}]}]})",
                                              "text.scene");
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(Contains(log, "[warning]")) << log;
    auto* mesh = r.roots[0]->GetComponent<TextMesh>();
    auto* block = r.roots[0]->GetComponent<TextBlock>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(mesh->font, nullptr);
    EXPECT_TRUE(mesh->font->usable());
    EXPECT_EQ(mesh->font, Font::LoadAsset("Fonts/Default"));
    EXPECT_EQ(mesh->text, "Hi");
    EXPECT_EQ(mesh->fontSize, 30);
    EXPECT_FLOAT_EQ(mesh->characterSize, 0.5f);
    EXPECT_EQ(mesh->anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(mesh->alignment, TextAlignment::Center);
    EXPECT_FLOAT_EQ(mesh->lineSpacing, 1.2f);
    EXPECT_EQ(mesh->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(mesh->fontStyle, FontStyle::Bold);
    EXPECT_FALSE(mesh->richText);
    EXPECT_EQ(mesh->sortingOrder, 3);
    EXPECT_EQ(block->font, mesh->font);
    EXPECT_FLOAT_EQ(block->fontSize, 0.2f);
    EXPECT_FLOAT_EQ(block->width, 1.5f);
    EXPECT_EQ(block->alignment, TextAlignment::Right);
    EXPECT_EQ(block->anchor, TextAnchor::UpperCenter);
    EXPECT_EQ(block->color, (Color{0, 1, 0, 1}));
    // The shipped chain covers what the built-in one does.
    for (const char* s : {"Salon", "مرحبا", "สวัสดี", "こんにちは", "안녕", "你好"})
        EXPECT_EQ(mesh->font->Advance(s, 20, FontStyle::Normal),
                  Font::Default()->Advance(s, 20, FontStyle::Normal))
            << s;
}

}  // namespace
