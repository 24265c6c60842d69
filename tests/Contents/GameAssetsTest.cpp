// The game's pictures and clips: every resource path the game loads resolves in the built Resources, with
// the size and import settings the game relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "Contents/Mananger/HairCatalogue.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/Player/Characters.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"

namespace {
using Engine::Resources;
using Engine::Sprite;
using Json = nlohmann::json;

// These tests walk path tables and naming schemes and try each path against the resource root that
// the fixture sets. Clips are decoded from disk by ReadWav, with the music read first because its
// peak is the loudness limit for the others. Pictures go through the sprite loader, and character
// data through ReadJson, whose result must be checked for its type before use. ASSERT is used
// where later lines need the value and ends that test at once, while EXPECT lets the loop go on
// and report further failures.
class GameAssetsTest : public ::testing::Test {
protected:
    // Runs before each test, so none depends on a root left behind by another.
    void SetUp() override { Resources::SetRoot(SALON_RESOURCES_DIR); }
};

// Edges start at 1 and not 0, so a data chunk without samples looks loud at both ends and cannot
// pass as a silent start and finish.
struct Wav {
    double seconds = 0;
    double peak = 0;   // 0..1
    double first = 1;  // first sample, -1..1
    double last = 1;   // last sample
};

// 16-bit PCM as the asset build writes it; nullopt when the file is not such a WAV.
std::optional<Wav> ReadWav(const std::string& resourcePath) {
    // The path comes without an extension, as the game's clip tables hold it, and ".wav" is
    // supplied here.
    auto file = Resources::FindFile(resourcePath, {".wav"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Chunk fields need not be aligned for a uint32_t, so the bytes are copied out instead of read
    // through a cast pointer.
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // 44 bytes is a 12-byte RIFF header, a 24-byte format chunk and an 8-byte data header. The
    // size test comes first so that both tag comparisons stay inside the buffer.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return std::nullopt;
    uint32_t rate = 0;
    uint16_t channels = 0, bits = 0;
    // Walks the chunks after the RIFF header, since others may stand before the samples. The
    // condition guarantees a full 8-byte chunk header at each step.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = u32(at + 4);
        // Offsets count from the chunk header: its payload starts at 8, with channels at 10,
        // sample rate at 12 and bits per sample at 22.
        if (!std::memcmp(bytes.data() + at, "fmt ", 4) && size >= 16) {
            std::memcpy(&channels, bytes.data() + at + 10, 2);
            rate = u32(at + 12);
            std::memcpy(&bits, bytes.data() + at + 22, 2);
        } else if (!std::memcmp(bytes.data() + at, "data", 4)) {
            // A data chunk met before the format chunk finds bits still 0 and is refused, as is
            // one that claims more bytes than the file holds.
            if (bits != 16 || channels == 0 || rate == 0 || at + 8 + size > bytes.size()) return std::nullopt;
            size_t count = size / 2;
            Wav w;
            // The count covers all channels together, so it is divided by both. For example,
            // 176400 bytes are 88200 samples, which in stereo at 44100 Hz last 1 second.
            w.seconds = double(count) / channels / rate;
            for (size_t i = 0; i < count; ++i) {
                int16_t s;
                std::memcpy(&s, bytes.data() + at + 8 + 2 * i, 2);
                // Dividing by 32768 maps the lowest sample, -32768, to exactly 1, so the peak
                // cannot exceed 1.
                double level = std::fabs(s / 32768.0);
                w.peak = std::max(w.peak, level);
                // Channels are interleaved, so in stereo the first value belongs to the first
                // channel and the last value to the second.
                if (i == 0) w.first = s / 32768.0;
                if (i + 1 == count) w.last = s / 32768.0;
            }
            return w;
        }
        // RIFF pads odd chunks to an even length without counting the pad byte: a 5-byte chunk
        // takes 8 + 5 + 1 = 14 bytes. Without the last term the walk would lose step with the
        // headers.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// Reads the music once, then holds three groups of clips to their own length limit and edge rule,
// and to the music's peak.
TEST_F(GameAssetsTest, EveryClipExistsShortAndSoftAndBelowTheMusic) {
    auto music = ReadWav(SaundClips::kBg);
    ASSERT_TRUE(music) << SaundClips::kBg;
    EXPECT_GE(music->seconds, 30.0);
    EXPECT_LT(std::fabs(music->first - music->last), 0.05) << "the music loops without a jump";
    // One row per group, with the paths copied into strings so that the groups share one loop.
    struct Table {
        std::vector<std::string> paths;
        double maxSeconds;
        bool loops;  // played over and over: the seam must not jump; others start and end in silence
    };
    std::vector<std::string> voices;
    for (int k = 0; k < SaundClips::kPlayerCount; ++k)
        voices.push_back(SaundClips::Player(k));
    Table tables[] = {{{SaundClips::kUi.begin(), SaundClips::kUi.end()}, 0.4, false},
                      {{SaundClips::kWorkInstrument.begin(), SaundClips::kWorkInstrument.end()}, 3.0, true},
                      {voices, 3.0, false}};
    for (const Table& table : tables) {
        for (const std::string& path : table.paths) {
            auto clip = ReadWav(path);
            ASSERT_TRUE(clip) << path << " is missing or not a 16-bit WAV";
            EXPECT_GT(clip->seconds, 0.02) << path;
            EXPECT_LT(clip->seconds, table.maxSeconds) << path;
            // The margin of 0.001 is about 33 steps of a 16-bit sample, so a clip mastered to the
            // same peak is not failed by rounding.
            EXPECT_LE(clip->peak, music->peak + 1e-3) << path << " is louder than the music";
            if (table.loops) {
                // Only the jump between the ends counts here: a loop that begins at 0.30 and ends
                // at 0.33 passes, although either value would fail the silent-edge checks below.
                EXPECT_LT(std::fabs(clip->first - clip->last), 0.05) << path << " clicks where it loops";
            } else {
                EXPECT_LT(std::fabs(clip->first), 0.02) << path << " starts with a click";
                EXPECT_LT(std::fabs(clip->last), 0.02) << path << " ends with a click";
            }
        }
    }
}

// Goes through each combination of style, colour and shape. The first sprite loaded sets the size
// that the others must match, so no size is written down here.
TEST_F(GameAssetsTest, HairCatalogueHas72LocksRootedAtTheirPivot) {
    std::optional<Engine::Vector2> size;
    for (int style = 0; style < HairCatalogue::kStyles; ++style)
        for (int colour = 0; colour < HairCatalogue::kColours; ++colour)
            for (int shape = 0; shape < HairCatalogue::kShapes; ++shape) {
                std::string path = HairCatalogue::Path(style, colour, shape);
                Sprite* s = Resources::Load<Sprite>(path);
                ASSERT_NE(s, nullptr) << path;
                EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 540) << path;
                EXPECT_FLOAT_EQ(s->pivot().x, 0.5f) << path;
                EXPECT_FLOAT_EQ(s->pivot().y, 0.0f) << path << ": the root of the lock";
                // Swapping a strand's sprite for another style or colour keeps its size.
                if (!size) size = s->size();
                EXPECT_NEAR(s->size().x, size->x, 1e-4) << path;
                EXPECT_NEAR(s->size().y, size->y, 1e-4) << path;
            }
    // Pins the argument order against the file name: style 1 picks the folder and letter, then
    // colour 3 comes before shape 2.
    EXPECT_EQ(HairCatalogue::Path(1, 3, 2), "Hair/SuperWave/S_3_2");
}

// A missing file gives a JSON null and malformed text a discarded value instead of an exception.
// Neither is an object, so callers catch both with one is_object check.
Json ReadJson(const std::string& path) {
    auto text = Resources::ReadText(path, {".json"});
    if (!text) return nullptr;
    return Json::parse(*text, nullptr, false);
}

// Checks each character's sprites first, then its layout and its hairdo. The set outside the loop
// gathers the hairdos across characters to find duplicates.
TEST_F(GameAssetsTest, EveryCharacterHasItsPiecesIconLayoutAndFirstHairdo) {
    std::set<std::string> hairdos;
    for (int id = 0; id < static_cast<int>(Characters::kNames.size()); ++id) {
        const std::string folder = Characters::Folder(id);
        // Adds the character's folder to any failure below, whose own messages name only the
        // piece.
        SCOPED_TRACE(folder);
        for (const char* piece : Characters::kPieces) {
            Sprite* s = Resources::Load<Sprite>(folder + piece);
            ASSERT_NE(s, nullptr) << piece;
            EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 540) << piece;
        }
        ASSERT_NE(Resources::Load<Sprite>(folder + "Icon"), nullptr);

        Json layout = ReadJson(folder + "Layout");
        ASSERT_TRUE(layout.is_object());
        std::set<std::string> named;
        // If "pieces" is absent, indexing yields null and the loop runs zero times; the check of
        // named pieces below then fails for each one.
        for (const Json& p : layout["pieces"]) {
            named.insert(p.value("name", ""));
            EXPECT_NE(Resources::Load<Sprite>(p.value("sprite", "")), nullptr) << p.dump();
        }
        for (const char* piece : Characters::kPieces)
            EXPECT_TRUE(named.count(piece)) << piece;
        ASSERT_TRUE(layout["markers"].is_object());
        // With both markers absent the two values are 0 and the strict comparison fails.
        float forward = layout["markers"].value("forward", 0.0f),
              center = layout["markers"].value("center", 0.0f);
        EXPECT_LT(forward, center);

        Json hairdo = ReadJson(folder + "Hairdo");
        ASSERT_TRUE(hairdo.is_object());
        const Json& strands = hairdo["strands"];
        ASSERT_TRUE(strands.is_array());
        EXPECT_GE(strands.size(), 20u);
        EXPECT_LE(strands.size(), 40u);
        std::set<std::string> bands;
        for (const Json& s : strands) {
            // The default of -1 lies below the allowed range, so a strand without the key fails
            // just like one with a bad value.
            EXPECT_GE(s.value("style", -1), 0);
            EXPECT_LE(s.value("style", -1), 2);
            EXPECT_GE(s.value("color", -1), 0);
            EXPECT_LE(s.value("color", -1), 7);
            EXPECT_GE(s.value("shape", -1), 0);
            EXPECT_LE(s.value("shape", -1), 2);
            bands.insert(s.value("band", ""));
        }
        // Equality works both ways: each band must occur, and a misspelt or absent band, which
        // enters the set as an empty string, fails too.
        EXPECT_EQ(bands, (std::set<std::string>{"back", "front", "middle"})) << "locks in every depth band";
        // insert reports false when the same text is already there. The dump sorts object keys, so
        // key order in the file cannot hide a copy, but the order of the strands does count.
        EXPECT_TRUE(hairdos.insert(strands.dump()).second) << "the same hairdo as another animal";
    }
}

TEST_F(GameAssetsTest, SalonInstrumentsDecorAndButtonsExist) {
    std::vector<std::string> paths = {"Salon/BackWall",
                                      "Salon/Floor",
                                      "Salon/Mirror",
                                      "Salon/Chair",
                                      "Salon/Window",
                                      "Salon/Street",
                                      "Salon/Car",
                                      "Salon/CarWheel",
                                      "Salon/Aquarium",
                                      "Salon/FanBlades",
                                      "Salon/FanBase",
                                      "Salon/Clock",
                                      "Salon/ClockHour",
                                      "Salon/ClockMinute",
                                      "Salon/ClockSecond",
                                      "Salon/TablePage",
                                      "Salon/TableEndLeft",
                                      "Salon/TableEndRight",
                                      "Menu/Background",
                                      "Menu/ArrowLeft",
                                      "Menu/ArrowRight",
                                      "Photo/Frame",
                                      "Photo/Flash",
                                      "Fade/Black",
                                      "Instruments/Shower",
                                      "Instruments/Shampoo",
                                      "Instruments/Scissors",
                                      "Instruments/Comb",
                                      "Instruments/Towel",
                                      "Instruments/Hairdryer",
                                      "Instruments/CurlerDirect",
                                      "Instruments/CurlerSuperWave",
                                      "Instruments/CurlerWave",
                                      "Instruments/Extension",
                                      "Tray/Shadow",
                                      "Tray/Sparkle",
                                      "Particles/Clipping",
                                      "Particles/Water",
                                      "Particles/Air",
                                      "Particles/Foam",
                                      "Particles/Sparkle",
                                      "Particles/Heart",
                                      "UI/Quit",
                                      "UI/Setting",
                                      "UI/Home",
                                      "UI/Photo",
                                      "UI/ArrowLeft",
                                      "UI/ArrowRight"};
    for (int i = 0; i < 3; ++i) {
        paths.push_back("Salon/Cloud_" + std::to_string(i));
        paths.push_back("Photo/Backdrop_" + std::to_string(i));
        paths.push_back("Particles/Buble_" + std::to_string(i));
        paths.push_back("Particles/Confetti_" + std::to_string(i));
    }
    for (int i = 0; i < 4; ++i)
        paths.push_back("Salon/Fish_" + std::to_string(i));
    // Indices 0 to 7, the same range the strands' "color" is held to above; each needs a spray and
    // a tray icon.
    for (int c = 0; c < 8; ++c) {
        paths.push_back("Instruments/Spray_" + std::to_string(c));
        paths.push_back("Tray/Icon_Spray_" + std::to_string(c));
    }
    for (const char* icon : {"Shower", "Shampoo", "Scissors", "Comb", "Towel", "Hairdryer", "CurlerDirect",
                             "CurlerSuperWave", "CurlerWave", "Extension"})
        paths.push_back(std::string("Tray/Icon_") + icon);
    // Three kinds of five items, each with a shadow sprite beside it, make 30 paths.
    for (const char* kind : {"Trapping_", "Glasses_", "Hat_"})
        for (int i = 0; i < 5; ++i) {
            paths.push_back(std::string("Decor/") + kind + std::to_string(i));
            paths.push_back(std::string("Decor/") + kind + std::to_string(i) + "_Shadow");
        }
    // EXPECT keeps the loop going, so one run lists every missing picture.
    for (const std::string& path : paths)
        EXPECT_NE(Resources::Load<Sprite>(path), nullptr) << path;
}

}  // namespace
