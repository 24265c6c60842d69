// Only the chosen character's seated pieces are in memory: none is decoded before a first choice (the menu
// icons are), the seated one is drawn from its GPU copies, and choosing another lets the first one's go and
// brings them back when it is chosen again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Contents/Player/CharacterArt.h"
#include "Contents/Player/Characters.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Render/Graphics.h"
#include "Support/SalonFixture.h"

namespace {
using namespace GameTesting;
using Engine::Graphics;

class CharacterArtTest : public SalonFixture {
protected:
    static std::vector<const Engine::Texture2D*> Pieces(int id) {
        std::vector<const Engine::Texture2D*> out;
        for (const char* piece : Characters::kPieces)
            out.push_back(Engine::Resources::Load<Engine::Sprite>(Characters::Folder(id) + piece)->texture());
        return out;
    }
    // Every piece of the character drawn from its GPU copy (true) or holding nothing at all (false).
    static ::testing::AssertionResult Held(int id, bool held) {
        for (const Engine::Texture2D* t : Pieces(id)) {
            if (t->pixelsInMemory()) return ::testing::AssertionFailure() << t->path() << " has its pixels";
            if (Graphics::Uploaded(t) != held)
                return ::testing::AssertionFailure()
                       << t->path() << (held ? " has no" : " has a") << " GPU copy";
        }
        return ::testing::AssertionSuccess();
    }
    void Home() {
        for (C_Buttons* b : C_UIController::mc_this->c_buttons)
            if (b->e_enum == E_UIEnum::Home) Tap(b);
        ASSERT_TRUE(FramesUntil([this] { return !manager->mg_game->activeSelf(); }));
        ASSERT_TRUE(GateOpens());
        Seconds(2.0f);  // the icons slide in
    }
};

TEST_F(CharacterArtTest, OnlyTheChosenCharactersPiecesAreHeld) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(1280, 720, true));
    Seconds(2.0f);
    for (int id = 0; id < static_cast<int>(Characters::kNames.size()); ++id) {
        SCOPED_TRACE(Characters::kNames[id]);
        EXPECT_TRUE(Held(id, false));
        const Engine::Texture2D* icon =
            Engine::Resources::Load<Engine::Sprite>(Characters::Folder(id) + "Icon")->texture();
        EXPECT_TRUE(icon->pixelsInMemory() || Graphics::Uploaded(icon)) << "the icon stays loaded";
    }
    struct Step {
        int seat, letGo;
    };
    for (const Step& s : {Step{0, -1}, Step{1, 0}, Step{0, 1}}) {
        SCOPED_TRACE(Characters::kNames[s.seat]);
        if (s.letGo >= 0) ASSERT_NO_FATAL_FAILURE(Home());
        ASSERT_NO_FATAL_FAILURE(Seat(s.seat));
        EXPECT_EQ(CharacterArt::chosen(), s.seat);
        EXPECT_TRUE(Held(s.seat, true));
        if (s.letGo >= 0) EXPECT_TRUE(Held(s.letGo, false));
    }
}

}  // namespace
