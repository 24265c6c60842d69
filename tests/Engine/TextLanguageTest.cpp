// The text language picks the face of a font collection, so Han characters take the shapes of the
// language they are written in; the text components redraw when it changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Assets/Texture2D.h"
#include "Engine/Platform/Application.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/FontRaster.h"
#include "Engine/Text/TextBlock.h"
#include "Engine/Text/TextLanguage.h"
#include "Engine/Text/TextMesh.h"

using namespace Engine;

namespace {
// Han characters whose Chinese and Japanese shapes differ.
constexpr char32_t kStraight = U'直', kBone = U'骨';

class TextLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
    }
    void TearDown() override { Runtime::ResetForTest(); }

    static std::vector<uint8_t> Drawn(char32_t c) {
        LineImage line =
            RenderLine(*Font::Default(), {{std::u32string(1, c), FontStyle::Normal, 64, Color::white()}});
        EXPECT_GT(line.width, 0);
        return line.rgba;
    }
};

struct FaceCase {
    SystemLanguage language;
    const char* family;  // of the face drawing Han characters, regular and bold alike
};

TEST_F(TextLanguageTest, EachLanguagePicksItsFaceOfTheCjkCollection) {
    const FaceCase cases[] = {
        {SystemLanguage::Japanese, "Noto Sans CJK JP"},
        {SystemLanguage::Korean, "Noto Sans CJK KR"},
        {SystemLanguage::ChineseSimplified, "Noto Sans CJK SC"},
        {SystemLanguage::Chinese, "Noto Sans CJK SC"},
        {SystemLanguage::ChineseTraditional, "Noto Sans CJK TC"},
        {SystemLanguage::English, "Noto Sans CJK JP"},  // the collection's first
    };
    const Font& font = *Font::Default();
    for (const FaceCase& c : cases) {
        TextLanguage::Set(c.language);
        EXPECT_EQ(font.FamilyFor(kStraight, FontStyle::Normal), c.family) << LanguageName(c.language);
        EXPECT_EQ(font.FamilyFor(kStraight, FontStyle::Bold), c.family) << LanguageName(c.language);
        EXPECT_EQ(font.FamilyFor(U'a', FontStyle::Normal), "Noto Sans") << "other scripts keep their faces";
    }
    // Unset, it follows the system language.
    TextLanguage::Reset();
    Application::SetSystemLanguageOverride(SystemLanguage::Korean);
    EXPECT_EQ(TextLanguage::Get(), SystemLanguage::Korean);
    EXPECT_EQ(font.FamilyFor(kStraight, FontStyle::Normal), "Noto Sans CJK KR");
}

TEST_F(TextLanguageTest, ChineseAndJapaneseDrawTheSameCharacterDifferently) {
    for (char32_t c : {kStraight, kBone}) {
        TextLanguage::Set(SystemLanguage::Japanese);
        const std::vector<uint8_t> japanese = Drawn(c);
        TextLanguage::Set(SystemLanguage::ChineseSimplified);
        const std::vector<uint8_t> chinese = Drawn(c);
        EXPECT_NE(japanese, chinese);
        TextLanguage::Set(SystemLanguage::Japanese);
        EXPECT_EQ(Drawn(c), japanese);
    }
}

TEST_F(TextLanguageTest, TextComponentsRedrawWhenTheLanguageChanges) {
    auto* mesh = GameObject::Create("Mesh")->AddComponent<TextMesh>();
    mesh->text = "直骨";
    mesh->fontSize = 48;
    auto* block = GameObject::Create("Block")->AddComponent<TextBlock>();
    block->text = "直骨";
    block->fontSize = 0.3f;
    auto pixels = [](Renderer& r) {
        std::vector<DrawItem> items;
        r.Submit(items);
        EXPECT_EQ(items.size(), 1u);
        return items.empty() ? std::vector<uint8_t>{} : items[0].texture->pixels();
    };
    TextLanguage::Set(SystemLanguage::Japanese);
    const auto meshJapanese = pixels(*mesh), blockJapanese = pixels(*block);
    TextLanguage::Set(SystemLanguage::ChineseSimplified);
    EXPECT_NE(pixels(*mesh), meshJapanese);
    EXPECT_NE(pixels(*block), blockJapanese);
}

}  // namespace
