// The order of mixed-direction text: FriBidi's visual order of a line, the drawn runs of one line in that
// order, and the wrapping text block, which resolves directions on whole paragraphs before breaking them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Engine/Assets/Texture2D.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/FontBidi.h"
#include "Engine/Text/FontRaster.h"
#include "Engine/Text/FontText.h"
#include "Engine/Text/TextBlock.h"

using namespace Engine;

namespace {
// Three Arabic words whose letters all differ, so a reversed word shows.
const std::u32string kA = U"ابت", kB = U"ثجح", kC = U"خدذ";

std::u32string Reversed(std::u32string s) {
    return {s.rbegin(), s.rend()};
}

// Pixels of one pure colour of a drawing: 'r', 'g', 'b', 'y' (red and green) or 'w' (all three).
char ColourOf(const uint8_t* p) {
    if (p[3] == 0) return 0;
    const bool r = p[0] > 100, g = p[1] > 100, b = p[2] > 100;
    return r && g && b ? 'w' : r && g ? 'y' : r ? 'r' : g ? 'g' : b ? 'b' : 0;
}

// The colours of a region, ordered by the mean column of their pixels, leftmost first.
std::string ColoursLeftToRight(const std::vector<uint8_t>& rgba, int stride, int x0, int y0, int x1, int y1) {
    std::map<char, std::pair<double, int>> sums;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (char c = ColourOf(&rgba[(static_cast<size_t>(y) * stride + x) * 4])) {
                sums[c].first += x;
                sums[c].second += 1;
            }
    std::vector<std::pair<double, char>> order;
    for (const auto& [c, s] : sums)
        if (s.second > 3) order.push_back({s.first / s.second, c});
    std::sort(order.begin(), order.end());
    std::string out;
    for (const auto& o : order)
        out.push_back(o.second);
    return out;
}

// The column where `piece`, drawn alone, matches `line` best, baselines aligned.
int BestColumn(const LineImage& line, const LineImage& piece) {
    const int dy = line.ascent - piece.ascent;
    long best = -1;
    int at = -1;
    for (int x0 = 0; x0 + piece.width <= line.width; ++x0) {
        long diff = 0;
        for (int y = 0; y < piece.height; ++y)
            for (int x = 0; x < piece.width; ++x) {
                const int ly = y + dy;
                const int a = piece.rgba[(static_cast<size_t>(y) * piece.width + x) * 4 + 3];
                const int b = ly < 0 || ly >= line.height
                                  ? 0
                                  : line.rgba[(static_cast<size_t>(ly) * line.width + x0 + x) * 4 + 3];
                diff += std::abs(a - b);
            }
        if (best < 0 || diff < best) best = diff, at = x0;
    }
    return at;
}

class TextBidiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
    }
    void TearDown() override { Runtime::ResetForTest(); }
};

struct OrderCase {
    const char* what;
    std::u32string logical;
    std::u32string visual;  // left to right
    bool rightToLeft;       // the paragraph's base direction
};

TEST_F(TextBidiTest, LinesTakeTheVisualOrderOfTheBidirectionalAlgorithm) {
    const OrderCase cases[] = {
        {"left-to-right text is unchanged", U"Salon 123, hair!", U"Salon 123, hair!", false},
        {"no strong character: left to right", U"123 (45)", U"123 (45)", false},
        {"Arabic reads right to left", kA + U" " + kB, Reversed(kB) + U" " + Reversed(kA), true},
        {"digits in Arabic keep their order", kA + U" 123 " + kB, Reversed(kB) + U" 123 " + Reversed(kA),
         true},
        {"a Latin word after digits in Arabic", kA + U" 123 Salon " + kB,
         Reversed(kB) + U" Salon 123 " + Reversed(kA), true},
        {"two Latin words in Arabic stay in order", kA + U" Hair Salon", U"Hair Salon " + Reversed(kA), true},
        {"digits after Arabic in a Latin line go with the Arabic", U"Price " + kA + U" 123",
         U"Price 123 " + Reversed(kA), false},
    };
    for (const OrderCase& c : cases) {
        text::BidiParagraph p = text::ResolveBidi(c.logical);
        ASSERT_EQ(p.levels.size(), c.logical.size()) << c.what;
        EXPECT_EQ(p.rightToLeft, c.rightToLeft) << c.what;
        text::BidiLine line = text::ReorderLine(c.logical, p.levels, p.rightToLeft);
        std::u32string visual;
        for (size_t i : line.visual)
            visual.push_back(c.logical[i]);
        EXPECT_EQ(text::EncodeUtf8(visual), text::EncodeUtf8(c.visual)) << c.what;
        // Levels of another length than the line: the line is taken as its own paragraph.
        EXPECT_EQ(text::ReorderLine(c.logical, {}, !c.rightToLeft).visual, line.visual) << c.what;
    }
}

struct RunCase {
    const char* what;
    std::vector<std::pair<std::u32string, char>> spans;  // text and colour, in reading order
    std::string colours;                                 // left to right as drawn
};

TEST_F(TextBidiTest, DrawnRunsOfALineStandInTheVisualOrder) {
    const RunCase cases[] = {
        {"left to right", {{U"Salon ", 'r'}, {U"123 ", 'g'}, {U"hair", 'b'}}, "rgb"},
        {"Arabic with digits and a Latin word",
         {{kA + U" ", 'r'}, {U"123", 'g'}, {U" Salon ", 'b'}, {kB, 'y'}},
         "ybgr"},
        {"Arabic and digits in a Latin line", {{U"Price ", 'w'}, {kA + U" ", 'r'}, {U"123", 'g'}}, "wgr"},
    };
    const std::map<char, Color> colours = {{'r', {1, 0, 0, 1}},
                                           {'g', {0, 1, 0, 1}},
                                           {'b', {0, 0, 1, 1}},
                                           {'y', {1, 1, 0, 1}},
                                           {'w', {1, 1, 1, 1}}};
    for (const RunCase& c : cases) {
        std::vector<FontSpan> spans;
        for (const auto& [text, colour] : c.spans)
            spans.push_back({text, FontStyle::Normal, 40, colours.at(colour)});
        LineImage line = RenderLine(*Font::Default(), spans);
        ASSERT_GT(line.width, 0) << c.what;
        EXPECT_EQ(ColoursLeftToRight(line.rgba, line.width, 0, 0, line.width, line.height), c.colours)
            << c.what;
    }

    // Inside one span: the Latin word stands left of the digits that precede it in an Arabic line.
    auto draw = [](const std::u32string& text) {
        return RenderLine(*Font::Default(), {{text, FontStyle::Normal, 40, Color::white()}});
    };
    const LineImage line = draw(kA + U" 123 Salon " + kB);
    const LineImage salon = draw(U"Salon"), digits = draw(U"123"), a = draw(kA), b = draw(kB);
    const int xB = BestColumn(line, b), xSalon = BestColumn(line, salon), xDigits = BestColumn(line, digits),
              xA = BestColumn(line, a);
    EXPECT_LT(xB, xSalon);
    EXPECT_LT(xSalon + salon.width, xDigits);
    EXPECT_LT(xDigits + digits.width, xA);
}

TEST_F(TextBidiTest, TextBlockOrdersEachWrappedLineByItsParagraph) {
    auto* block = GameObject::Create("Block")->AddComponent<TextBlock>();
    const std::string a = text::EncodeUtf8(kA), b = text::EncodeUtf8(kB), c = text::EncodeUtf8(kC);
    // An Arabic paragraph whose second line starts with a Latin word, then a Latin one with Arabic in it.
    block->text = "<color=red>" + a + " " + b + "</color> <color=blue>Salon</color> <color=green>" + c +
                  "</color>\n<color=white>Price</color> <color=red>" + a + "</color> <color=green>12</color>";
    block->fontSize = 0.2f;
    const Font& font = *Font::Default();
    auto advance = [&](const std::string& t) {
        return font.Advance(t, TextBlock::kLayoutPixels, FontStyle::Normal);
    };
    // Room for the widest of the lines below and less than a word more.
    const float room =
        std::max({advance(a + " " + b), advance("Salon " + c), advance("Price " + a)}) + advance("a");
    block->width = room * block->LayoutUnitsPerPixel();
    ASSERT_EQ(block->Lines(), (std::vector<std::string>{a + " " + b, "Salon " + c, "Price " + a, "12"}));

    std::vector<DrawItem> items;
    block->Submit(items);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].vertices.size(), 16u);
    const Texture2D& t = *items[0].texture;
    auto coloursOfQuad = [&](size_t q) {
        float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
        for (size_t v = q * 4; v < q * 4 + 4; ++v) {
            u0 = std::min(u0, items[0].vertices[v].uv.x), u1 = std::max(u1, items[0].vertices[v].uv.x);
            v0 = std::min(v0, items[0].vertices[v].uv.y), v1 = std::max(v1, items[0].vertices[v].uv.y);
        }
        return ColoursLeftToRight(t.pixels(), t.width(), static_cast<int>(u0 * t.width()),
                                  static_cast<int>(v0 * t.height()), static_cast<int>(u1 * t.width()),
                                  static_cast<int>(v1 * t.height()));
    };
    EXPECT_EQ(coloursOfQuad(0), "r");
    EXPECT_EQ(coloursOfQuad(1), "gb") << "the Latin word at the right end of a right-to-left line";
    EXPECT_EQ(coloursOfQuad(2), "wr");
    EXPECT_EQ(coloursOfQuad(3), "g");
}

}  // namespace

TEST_F(TextBidiTest, MeasuredWidthsFollowTheDrawnJoinedForms) {
    const Font& font = *Font::Default();
    // "Settings" and "Languages": words whose joined letters are far narrower than the letters alone.
    const std::u32string words[] = {U"الإعدادات", U"اللغات", U"مرحبا"};
    for (const std::u32string& w : words) {
        const LineImage drawn = RenderLine(font, {{w, FontStyle::Normal, 40, Color::white()}});
        float alone = 0;
        for (char32_t c : w)
            alone += font.Advance(std::u32string_view(&c, 1), 40, FontStyle::Normal);
        const float measured = font.Advance(w, 40, FontStyle::Normal);
        EXPECT_NEAR(measured, drawn.width, 2.0f) << text::EncodeUtf8(w);
        EXPECT_LT(measured, alone) << text::EncodeUtf8(w);
    }
    // Latin text keeps the plain sum of its letters' advances.
    float sum = 0;
    for (char32_t c : std::u32string_view(U"Salon"))
        sum += font.Advance(std::u32string_view(&c, 1), 40, FontStyle::Normal);
    EXPECT_EQ(font.Advance(U"Salon", 40, FontStyle::Normal), sum);
}
