// The photo on a hand-built salon: the whole sequence frame by frame up to the return to the menu, the
// captured picture against what the main camera sees at two screen shapes, the reused picture texture, the
// tilt's range, and the fallbacks for bad editor data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Contents/C_Fader.h"
#include "Contents/Game/C_MuveBG.h"
#include "Contents/Game/C_Photo.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/World.h"
#include "Support/HandBuiltSalon.h"

using namespace Engine;

namespace {
using ContentsTesting::Child;
using ContentsTesting::Count;

// Every step of the loop is a sixtieth of a second, so frame counts turn straight into seconds:
// 600 frames are 10 seconds.
constexpr double kDt = 1.0 / 60.0;
constexpr float kSeatY = -0.3f;  // the character carrier does not sit at its parent's origin
// Face anchor 7 sits at local y 0.1 + 0.07 under the seat at -0.3, so at world y -0.13. That is
// off centre, which lets the test see the backdrop and the frame being aimed.
constexpr int kFace = 7;
// Each channel is fully on or off, so two different colours are a whole 1 apart in some channel
// and Near cannot confuse them.
constexpr Color kRoom{1, 0, 0, 1}, kTable{0, 0, 1, 1}, kCharacter{0, 1, 0, 1}, kRepainted{1, 0, 1, 1};
const Color kBackdrops[] = {{1, 1, 0, 1}, {0, 1, 1, 1}};

// A flat-coloured rectangle of the given world size, ten pixels a unit.
Sprite* Block(Color c, Vector2 size) {
    // Rounded rather than cut, and at least one pixel, so a thin block still gets a texture: 0.4
    // units become 4 pixels, and the 2.4 by 2 backdrop becomes 24 by 20.
    const int w = std::max(1, static_cast<int>(std::lround(size.x * 10)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y * 10)));
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        for (float v : {c.r, c.g, c.b, c.a})
            rgba.push_back(static_cast<uint8_t>(std::lround(v * 255)));
    // Ten pixels a unit undo the scaling above, and the centred pivot makes a block reach equally
    // far to both sides of its position.
    return Sprite::Create(Texture2D::Create(w, h, std::move(rgba)),
                          {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 10);
}

// The sorting order decides what covers what; sprite may be null, as for the photo's picture
// before the first shot.
SpriteRenderer* AddBlock(GameObject* parent, const std::string& name, Sprite* sprite, Vector3 position,
                         int order) {
    auto* r = Child(parent, name, position)->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

::testing::AssertionResult Near(Color got, Color want) {
    // Compares by the worst of the three colour channels and leaves alpha out. The limit of 0.02
    // is about 5 of 255 levels, which allows for rounding in the drawing.
    const float d =
        std::max({std::fabs(got.r - want.r), std::fabs(got.g - want.g), std::fabs(got.b - want.b)});
    if (d <= 0.02f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// A 320x180 screen seen by the main camera at the origin. The salon: shared state, the UI sound, the UI
// controller with Quit (hidden, as in a visit) and the slid-in Home and Photo buttons, the table pan, the
// game fade, a controller that can return to the menu, and the photo's scene: red room, blue table, a
// seat lowered below its parent's origin carrying a green character and the face anchors, and under the
// photo root the backdrop, the frame with its picture, the flash and three confetti holders.
class PhotoTest : public ContentsTesting::HandBuiltSalon {
protected:
    void SetUp() override {
        ResetParts();
        ASSERT_NO_FATAL_FAILURE(Open(320, 180, 3));
        Build();
    }
    void TearDown() override {
        HandBuiltSalon::TearDown();
        ResetParts();
    }
    static void ResetParts() {
        C_Photo::mc_this = nullptr;
        C_Fader::mc_this = nullptr;
        C_UIController::mc_this = nullptr;
        C_MuveBG::mc_this = nullptr;
        C_GameMananger::mc_this = nullptr;
        C_Fader::m_isOn = false;
        C_Fader::m_step = 0;
    }

    C_Buttons* AddButton(GameObject* parent, const char* name, E_UIEnum action, bool shown) {
        auto* b = Child(parent, name)->AddComponent<C_Buttons>();
        b->e_enum = action;
        b->_activ = shown;
        return b;
    }

    // A fresh salon, as if the test had just started.
    void Rebuild() {
        HandBuiltSalon::TearDown();
        ResetParts();
        backdrops.clear();
        ASSERT_NO_FATAL_FAILURE(Open(320, 180, 3));
        Build();
    }

    void Build() {
        variable = GameObject::Create("GameMananger")->AddComponent<C_Variable>();
        variable->f_Init();
        // Page -3 serves as a mark: the return to the menu sets the page to 0, and that change is
        // how the tests see that the return has happened.
        variable->m_idMuveTable = -3;
        variable->m_muveTable = true;

        GameObject* sound = GameObject::Create("Saund");
        C_Saund::mc_this = sound->AddComponent<C_Saund>();
        ui = Child(sound, "Ui")->AddComponent<AudioSource>();
        C_Saund::mc_this->ma_ui = ui;
        C_Saund::mc_this->f_AddSaund();

        GameObject* buttons = GameObject::Create("UI");
        controller = buttons->AddComponent<C_UIController>();
        C_UIController::mc_this = controller;
        quit = AddButton(buttons, "Quit", E_UIEnum::Quit, false);
        quit->gameObject()->SetActive(false);
        home = AddButton(buttons, "Home", E_UIEnum::Home, true);
        photoButton = AddButton(buttons, "Photo", E_UIEnum::Photo, true);
        controller->c_buttons = {quit, home, photoButton};

        C_MuveBG::mc_this = GameObject::Create("Pan")->AddComponent<C_MuveBG>();

        GameObject* fade = GameObject::Create("Fade");
        fader = fade->AddComponent<C_Fader>();
        fader->m_spRen = fade->AddComponent<SpriteRenderer>();
        fader->mac_fader = AnimationCurve::Linear(0, 0, 1, 1);
        fader->Init();

        // Asleep, so its start-up never asks for the SDK; the return to the menu is a plain call.
        GameObject* spine = GameObject::Create("Controller");
        // The object is made inactive before the component is added; in the other order the
        // component could start up at once.
        spine->SetActive(false);
        manager = spine->AddComponent<C_GameMananger>();
        manager->mc_Variable = variable;
        manager->mc_UIController = controller;
        C_GameMananger::mc_this = manager;

        GameObject* salon = GameObject::Create("Salon");
        room = AddBlock(salon, "Room", Block(kRoom, {4, 2}), {0, 0, 1}, -10)->gameObject();
        wall = Child(salon, "PhotoWall", {0, 0, 1});
        wall->SetActive(false);
        table = AddBlock(salon, "Table", Block(kTable, {4, 0.5f}), {0, -0.75f, -0.6f}, 40)->gameObject();
        // The seat is at y -0.3 and the character at +0.3 below it, so the character stands around
        // world y 0. Code that took the seat's own place for 0 would put it back wrongly.
        seat = Child(salon, "Seat", {0, kSeatY, 0});
        character = AddBlock(seat, "Character", Block(kCharacter, {0.4f, 0.4f}), {0, -kSeatY, 0}, 10);
        std::vector<Transform*> faces;
        // Each anchor has its own height, 0.01 above the one before, so aiming at the wrong id
        // gives a different y.
        for (int id = 0; id < C_Photo::kFaces; ++id)
            faces.push_back(
                Child(seat, "Face_" + std::to_string(id), {0, 0.1f + 0.01f * id, 0})->transform());

        GameObject* root = GameObject::Create("Photo");
        // The root's z of -3 adds to its children: the backdrop at local z 2 ends up at world z
        // -1.
        root->transform()->SetLocalPosition({0, 0, -3});
        photo = root->AddComponent<C_Photo>();
        for (Color c : kBackdrops)
            backdrops.push_back(Block(c, {2.4f, 2}));
        // The backdrop starts 0.4 to the right of the middle. Moving to x 0 thus proves that
        // f_SetTarget ran its course, and staying at 0.4 that it found no anchor.
        backdrop = AddBlock(root, "Backdrop", backdrops[0], {0.4f, 0, 2}, -5);
        GameObject* frame = Child(root, "Frame", {0, 0, 0});
        picture = AddBlock(frame, "Picture", nullptr, {0, 0, 0}, 649);
        // Order 670 puts the flash above the picture's 649, so it covers the frame while it fades.
        flash = AddBlock(root, "Flash", Block(Color::white(), {4, 2}), {0, 0, -1}, 670);
        for (int i = 0; i < C_Photo::kConfetti; ++i) {
            GameObject* holder = Child(root, "Confetti_" + std::to_string(i));
            auto* p = holder->AddComponent<ParticleSystem>();
            p->playOnAwake = false;
            p->looping = false;
            // A cycle of 0.3 seconds is over before the next burst 0.5 seconds later, so a system
            // that is emitting at a burst has really been started anew.
            p->duration = 0.3f;
            p->bursts = {{0, 6}};
            photo->mg_particle.push_back(holder);
            photo->mp_particle.push_back(p);
        }
        photo->ms_PhotoSpriteRenderer = picture;
        photo->ms_fonSpriteRenderer = backdrop;
        photo->ms_fonSprite = backdrops;
        photo->mg_ramka = frame;
        photo->mg_photo = picture->gameObject();
        photo->mg_table = table;
        photo->mg_fon = backdrop->gameObject();
        photo->mg_fonBG_0 = wall;
        photo->mg_fonBG_1 = room;
        photo->mg_player = seat;
        photo->mg_photoLight = flash->gameObject();
        photo->ms_photoLight = flash;
        photo->mt_targetFace = faces;
        // Climbs past its end value to 1.08 at time 0.7 and settles at 1.
        photo->mac_curve = AnimationCurve({{0, 0}, {0.7f, 1.08f}, {1, 1}});
        manager->mc_Photo = photo;
        // Comes after all the parts are assigned, since it hides them and sets up their starting
        // state.
        photo->f_Init();
        Frames(5);  // a running clock, so the press frame has a frame time
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Runtime::Step(kDt);
    }
    void Press() { controller->f_ClikButton(E_UIEnum::Photo); }
    Transform* Frame() const { return photo->mg_ramka->transform(); }
    std::string Click() const { return ui->clip() ? ui->clip()->path() : ""; }

    // The captured picture's colour at a world point, as the main camera maps it.
    Color Shot(Vector2 world) const {
        // The picture has one pixel per screen pixel, so the camera's screen point is used
        // directly as a texture place: at 320 wide, world x 0 reads column 160. A picture must
        // have been taken.
        const Vector3 px = camera_->WorldToScreenPoint({world.x, world.y, 0});
        return photo->ms_sprite->texture()->GetPixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }

    C_Variable* variable = nullptr;
    AudioSource* ui = nullptr;
    C_UIController* controller = nullptr;
    C_Buttons *quit = nullptr, *home = nullptr, *photoButton = nullptr;
    C_Fader* fader = nullptr;
    C_GameMananger* manager = nullptr;
    GameObject *room = nullptr, *wall = nullptr, *table = nullptr, *seat = nullptr;
    SpriteRenderer* character = nullptr;
    C_Photo* photo = nullptr;
    std::vector<Sprite*> backdrops;
    SpriteRenderer *backdrop = nullptr, *picture = nullptr, *flash = nullptr;
};

TEST_F(PhotoTest, TheSequenceRunsItsTimelineAndReturnsToTheMenuWithTheSalonRestored) {
    EXPECT_EQ(C_Photo::mc_this, photo);
    // f_Init has already run in Build, so the photo's own parts have to be off before anything is
    // pressed.
    for (GameObject* o : {backdrop->gameObject(), Frame()->gameObject(), picture->gameObject(),
                          flash->gameObject(), photo->mg_particle[0]})
        EXPECT_FALSE(o->activeSelf()) << o->name() << " hidden until the photo";
    EXPECT_EQ(Frame()->localScale(), (Vector3{0, 0, 1}));

    // The visit aims the backdrop and the frame at the face; x goes to the screen's middle, z stays.
    photo->f_SetTarget(kFace);
    const float faceY = photo->mt_targetFace[kFace]->position().y;
    EXPECT_NEAR(backdrop->transform()->position().x, 0, 1e-5f);
    EXPECT_NEAR(backdrop->transform()->position().y, faceY, 1e-5f);
    EXPECT_NEAR(backdrop->transform()->position().z, -1, 1e-5f);
    EXPECT_NEAR(Frame()->position().y, faceY, 1e-5f);

    testing::internal::CaptureStderr();
    // Graphics were shut down in SetUp, so the capture fails with a warning. The rest of the
    // sequence must run all the same, only with an empty picture.
    Press();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("C_Photo: graphics not started"),
              std::string::npos);
    EXPECT_EQ(photo->ms_sprite, nullptr) << "nothing draws here, so there is no picture";
    EXPECT_EQ(picture->sprite, nullptr);
    EXPECT_TRUE(photo->m_photto);
    EXPECT_FALSE(home->_activ);
    EXPECT_FALSE(photoButton->_activ);
    EXPECT_FALSE(variable->m_muveTable) << "the table is locked";
    EXPECT_FALSE(seat->activeSelf());
    // Lowered from -0.3 to -0.5 at the press, although the seat itself is already switched off.
    EXPECT_FLOAT_EQ(seat->transform()->localPosition().y, kSeatY - 0.2f);
    EXPECT_FALSE(table->activeSelf());
    EXPECT_FALSE(room->activeSelf());
    EXPECT_TRUE(wall->activeSelf());
    EXPECT_FALSE(backdrop->gameObject()->activeSelf());
    EXPECT_TRUE(Frame()->gameObject()->activeSelf());
    EXPECT_TRUE(picture->gameObject()->activeSelf());
    EXPECT_TRUE(flash->gameObject()->activeSelf());
    EXPECT_EQ(Click(), "Saund/UI/Photo");
    // f_SetTarget had put the frame at the face's height; the press moves it to this fixed place
    // for the show.
    EXPECT_EQ(Frame()->localPosition(), (Vector3{0, 0.05f, 0}));

    // Seconds after the press at which each step was first seen.
    std::optional<double> flashOff, fullSize, fadeStart, menu;
    std::vector<double> bursts;
    float lastAlpha = flash->color.a, maxScale = 0, lastScale = 0;
    bool shrinking = false;
    Vector3 confetti = photo->mg_particle[0]->transform()->localPosition();
    // Ten seconds are more than the roughly 7.3 the sequence needs, and the loop ends as soon as
    // the menu is back.
    for (int n = 1; n <= 600 && !menu; ++n) {
        // Half a second in, the flash is still on. A press that restarted the sequence would lower
        // the seat again, to -0.7, and shift the times measured below.
        if (n == 30) {
            Press();  // a second press while the photo runs
            EXPECT_FLOAT_EQ(seat->transform()->localPosition().y, kSeatY - 0.2f) << "not lowered twice";
        }
        Frames(1);
        const double t = n * kDt;
        if (flash->gameObject()->activeSelf()) {
            EXPECT_LT(flash->color.a, lastAlpha) << "the flash only fades, at " << t;
            lastAlpha = flash->color.a;
        } else if (!flashOff) {
            flashOff = t;
        }
        const float s = Frame()->localScale().x;
        // The sound for the finished growth marks the moment of full size, which the scale alone
        // would not show exactly.
        if (!fullSize && Click() == "Saund/UI/ResaultCamera") fullSize = t;
        // Turns true at the first smaller scale and stays so; from then on any growth is a
        // failure.
        if (s < lastScale) shrinking = true;
        if (shrinking) {
            EXPECT_LE(s, lastScale) << "the frame settles without growing again, at " << t;
        }
        maxScale = std::max(maxScale, s);
        lastScale = s;
        const Vector3 p = photo->mg_particle[0]->transform()->localPosition();
        // A burst moves the confetti holders to new random places, so a changed position of the
        // first one is taken as the sign of a burst.
        if (p != confetti) {
            bursts.push_back(t);
            for (GameObject* holder : photo->mg_particle) {
                const Vector3 h = holder->transform()->localPosition();
                EXPECT_TRUE(holder->activeSelf());
                EXPECT_LE(std::fabs(h.x), 0.5f);
                EXPECT_LE(std::fabs(h.y), 0.7f);
                EXPECT_EQ(h.z, 0);
            }
            for (ParticleSystem* system : photo->mp_particle)
                EXPECT_TRUE(system->isEmitting()) << "a new cycle at " << t;
            confetti = p;
        }
        if (!fadeStart && fader->gameObject()->activeSelf()) {
            fadeStart = t;
            // The frame shrinks by 0.7 a second, so it may miss 0.75 by one frame's worth, about
            // 0.012.
            EXPECT_NEAR(s, 0.75f, 0.7f * kDt + 1e-5f) << "settled";
            EXPECT_GE(std::fabs(Frame()->localAngle()), 34);
            EXPECT_LE(std::fabs(Frame()->localAngle()), 55);
        }
        if (!menu && variable->m_idMuveTable == 0) menu = t;
    }
    // Times are only seen at frame ends and each step waits for the one before it, so three
    // frames, 0.05 seconds, are allowed.
    const double tolerance = 3 * kDt;
    ASSERT_TRUE(flashOff && fullSize && fadeStart && menu);
    EXPECT_NEAR(*flashOff, 1.0, tolerance);
    // Growing to 1.2 at 1.3 a second takes about 0.92 seconds after the one second of flash, so
    // full size comes at about 1.92.
    EXPECT_NEAR(*fullSize, 1.0 + 1.2 / 1.3, tolerance);
    EXPECT_GE(maxScale, 1.2f);
    // The scale may pass 1.2 by at most one frame of growth, 1.3 / 60 or about 0.022, before it
    // turns back.
    EXPECT_LE(maxScale, 1.2f + 1.3f * kDt + 1e-5f);
    ASSERT_EQ(bursts.size(), 5u);
    // Shrinking from 1.2 to 0.75 at 0.7 a second takes about 0.64 seconds, so the first burst
    // comes at about 2.57 and the fifth two seconds later.
    EXPECT_NEAR(bursts[0], *fullSize + (1.2 - 0.75) / 0.7, tolerance)
        << "confetti once the frame has settled";
    for (size_t i = 1; i < bursts.size(); ++i)
        EXPECT_NEAR(bursts[i] - bursts[i - 1], 0.5, 1.5 * kDt);
    // With full size at about 1.92, adding 4.25 gives about 6.17. The next check pins the same
    // moment to the clock, so errors that cancel out between the steps are caught as well.
    EXPECT_NEAR(*fadeStart, *fullSize + 1.25 + 3, tolerance);
    EXPECT_NEAR(*fadeStart, 6.2, 0.05);
    // The fade runs at 0.89 a second and needs about 1.12 seconds to turn black; only then may the
    // salon change, or the player would see it.
    EXPECT_NEAR(*menu - *fadeStart, 1 / 0.89, tolerance) << "the salon comes back under the black screen";

    // Under the black screen: the salon as it was, and the controller's return to the menu.
    EXPECT_TRUE(seat->activeSelf());
    EXPECT_FLOAT_EQ(seat->transform()->localPosition().y, kSeatY);
    EXPECT_TRUE(table->activeSelf());
    EXPECT_TRUE(room->activeSelf());
    EXPECT_TRUE(quit->gameObject()->activeSelf()) << "the menu's buttons are back";
    EXPECT_FALSE(photo->m_photto);
    EXPECT_FALSE(Frame()->gameObject()->activeSelf());
    EXPECT_TRUE(wall->activeSelf()) << "the wall behind the frame is left on";

    // The next visit's photo runs again.
    Frames(120);
    // The seat starts from its restored -0.3 and must reach -0.5 again, so the lowering does not
    // add up from visit to visit.
    Press();
    EXPECT_TRUE(photo->m_photto);
    EXPECT_TRUE(flash->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(seat->transform()->localPosition().y, kSeatY - 0.2f);
}

TEST_F(PhotoTest, ThePictureIsWhatTheCameraSawAndLaterPhotosReuseItsTexture) {
    struct Case {
        int width, height;
    } cases[] = {{320, 180}, {240, 180}};
    Sprite* previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Starts drawing at this pass's size. The second shape has another width, so the first
        // picture no longer fits and a new one is due.
        ASSERT_TRUE(Graphics::InitHeadless(c.width, c.height));
        photo->f_SetTarget(kFace);  // the backdrop to the screen's middle
        // The end of the loop leaves the character repainted, so each pass gives it back its
        // green.
        character->sprite = Block(kCharacter, {0.4f, 0.4f});
        photo->f_Init();  // as at the return to the menu, which puts the salon back
        Press();
        Sprite* shot = photo->ms_sprite;
        ASSERT_NE(shot, nullptr);
        EXPECT_NE(shot, previous) << "a new screen size makes a new picture";
        EXPECT_EQ(picture->sprite, shot);
        ASSERT_EQ(shot->texture()->width(), c.width);
        ASSERT_EQ(shot->texture()->height(), c.height);
        // The picture is 2.5 units high at either size and its width follows the screen: about
        // 4.44 at 320x180 and 3.33 at 240x180.
        EXPECT_NEAR(shot->size().y, 2.5f, 1e-5f);
        EXPECT_NEAR(shot->size().x, 2.5f * c.width / c.height, 1e-4f);
        EXPECT_EQ(shot->pivot(), (Vector2{0.5f, 0.5f}));

        // Either backdrop may have been chosen, so the expected card colour is looked up from the
        // one actually shown.
        const auto drawn = std::find(backdrops.begin(), backdrops.end(), backdrop->sprite);
        ASSERT_NE(drawn, backdrops.end());
        const Color card = kBackdrops[drawn - backdrops.begin()];
        // The character stood over y -0.2..0.2 and is 0.2 lower in the picture.
        EXPECT_TRUE(Near(Shot({0, -0.3f}), kCharacter));
        // This point lay inside the character before it was lowered to y -0.4..0.0, so seeing the
        // card here proves that the move came before the capture.
        EXPECT_TRUE(Near(Shot({0, 0.1f}), card));
        // The table block covers this point and is drawn above the backdrop, so the card is
        // visible only if the table was hidden for the shot.
        EXPECT_TRUE(Near(Shot({0.9f, -0.8f}), card)) << "no table";
        // The centred backdrop is 2.4 wide and ends at x 1.2. At 1.3 the red room would show if it
        // were still on; with it off, only the camera's clear colour remains.
        EXPECT_TRUE(Near(Shot({1.3f, 0.9f}), camera_->backgroundColor)) << "no salon background";
        for (Vector2 at : {Vector2{0, -0.3f}, Vector2{0.9f, -0.8f}, Vector2{1.3f, 0.9f}})
            EXPECT_FALSE(Near(Shot(at), flash->color)) << "no flash in the picture";

        // A second photo at the same size keeps the texture and its sprite and shows the new scene.
        Texture2D* texture = shot->texture();
        const uint64_t version = texture->version();
        // A new colour tells a fresh capture from an old one left in the same texture.
        character->sprite = Block(kRepainted, {0.4f, 0.4f});
        photo->f_Init();
        Press();
        EXPECT_EQ(photo->ms_sprite, shot);
        EXPECT_EQ(photo->ms_sprite->texture(), texture);
        EXPECT_GT(texture->version(), version) << "so the drawn copy is refreshed";
        EXPECT_TRUE(Near(Shot({0, -0.3f}), kRepainted));
        previous = shot;
    }
}

TEST_F(PhotoTest, TheTiltGoesEitherWayBetween34And55Degrees) {
    bool left = false, right = false;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        photo->f_Init();
        // Seeded after f_Init and right before the press, so the tilt of each pass depends on the
        // seed alone and the test gives the same result each run.
        Random::InitState(seed);
        Press();
        // 200 frames are about 3.3 seconds: later than the settling at about 2.6, earlier than the
        // fade at about 6.2.
        Frames(200);  // flash, growth and the whole tilt
        const float angle = Frame()->localAngle();
        EXPECT_GE(std::fabs(angle), 34);
        EXPECT_LE(std::fabs(angle), 55);
        (angle > 0 ? left : right) = true;
    }
    // The sign is random, so one seed cannot show both; over the eight seeds each direction has to
    // turn up at least once.
    EXPECT_TRUE(left && right);
}

TEST_F(PhotoTest, BadEditorDataIsReportedOnceAndThePhotoStillEndsInTheMenu) {
    // Declared ahead of the table because a check refers to it; it gets its value in each pass,
    // after the rebuild.
    const Sprite* card = nullptr;
    // spoil damages a fresh salon, warning is the text expected exactly once, and check looks at
    // what happens in place of the missing part. The lambdas reach the parts through the fixture,
    // so they act on the salon of the current pass.
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* warning;
        std::function<void()> check;  // what stands in for the missing part
    } cases[] = {
        {"no backdrop pictures", [this] { photo->ms_fonSprite.clear(); },
         "C_Photo: ms_fonSprite holds no backdrop pictures",
         [&] { EXPECT_EQ(backdrop->sprite, card) << "the backdrop keeps its picture"; }},
        {"fewer face anchors", [this] { photo->mt_targetFace.resize(3); },
         "C_Photo: no face anchor for character id 7",
         [this] { EXPECT_NEAR(backdrop->transform()->position().x, 0.4f, 1e-5f) << "the backdrop stays"; }},
        {"no table", [this] { photo->mg_table = nullptr; }, "C_Photo: mg_table is not set", {}},
        {"no frame",
         [this] {
             photo->mg_ramka = nullptr;
             photo->mt_photoTrans = nullptr;
         },
         "C_Photo: mg_ramka is not set",
         {}},
        {"two confetti systems",
         [this] {
             // Drops the last system and empties the middle holder, which leaves two of each but
             // not matching pairs. Systems 0 and 1 must still play.
             photo->mp_particle.pop_back();
             photo->mg_particle[1] = nullptr;
         },
         "C_Photo: 2 confetti holders and 2 systems",
         [this] { EXPECT_TRUE(photo->mp_particle[1]->isPlaying()) << "the others still burst"; }},
        {"no main camera", [this] { camera_->gameObject()->SetActive(false); }, "C_Photo: no main camera",
         [this] { EXPECT_EQ(photo->ms_sprite, nullptr); }},
        {"no fade", [] { C_Fader::mc_this = nullptr; }, "C_Photo: no C_Fader", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new salon for each case, so the damage of one does not reach the next.
        ASSERT_NO_FATAL_FAILURE(Rebuild());
        // Graphics run here, so the cases go through the real capture, and the warning about
        // graphics that are not started stays out of it.
        ASSERT_TRUE(Graphics::InitHeadless(320, 180));
        card = backdrop->sprite;
        c.spoil();
        // Capturing starts before f_Init because a fault may be reported there, while aiming, at
        // the press or later in the sequence; all of these count towards the single report.
        testing::internal::CaptureStderr();
        photo->f_Init();
        photo->f_SetTarget(kFace);
        Press();
        // Stops at the return to the menu or after 10 seconds, so a sequence that gets stuck fails
        // the page check below instead of hanging.
        for (int n = 0; n < 600 && variable->m_idMuveTable != 0; ++n)
            Frames(1);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Count(log, c.warning), 1u) << log;
        EXPECT_EQ(variable->m_idMuveTable, 0) << "the return to the menu ran";
        EXPECT_TRUE(seat->activeSelf());
        EXPECT_FLOAT_EQ(seat->transform()->localPosition().y, kSeatY);
        EXPECT_TRUE(table->activeSelf() || !photo->mg_table);
        EXPECT_FALSE(photo->m_photto);
        // Cases with an empty function have nothing more to look at and are skipped here.
        if (c.check) c.check();
    }
}

}  // namespace
