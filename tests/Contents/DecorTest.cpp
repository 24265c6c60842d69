// The decor on a hand-built salon: items picked only on their own page, dragged by the real pointer,
// fitted under the seated character's anchors or sent back to their shelves, one fitted item per kind, the
// shared decor lock, the set-up at every visit start and bad editor data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Contents/Game/C_Decor.h"
#include "Contents/Game/C_DecorInit.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/World.h"
#include "Support/HandBuiltSalon.h"

using namespace Engine;

namespace {
using ContentsTesting::Child;
using ContentsTesting::Count;
using ContentsTesting::Playing;

// Which page each kind of item belongs to. Items are numbered through the kinds in this order: 0-4
// are trappings, 5-9 glasses and 10-14 hats.
constexpr int kTrappingsPage = -4, kGlassesPage = -5, kHatsPage = -6;
// Different from 1 so that the tests can tell an item at shelf size from one that is held or
// fitted at full size.
constexpr float kShelfScale = 0.8f;
constexpr float kShelfY = -0.8f;

// Sounds are picked from numbered variants, so a test can only ask whether the playing name is one
// of them. Both ends of the range count: 0 to 4 tries five names.
bool PlaysOneOf(const AudioSource* source, const std::string& prefix, int first, int last) {
    for (int k = first; k <= last; ++k)
        if (Playing(source) == prefix + std::to_string(k)) return true;
    return false;
}

bool DecorClick(const AudioSource* ui) {
    return PlaysOneOf(ui, "Saund/UI/Decor_", 0, 4);
}

// A 400x200 screen around the main camera: x from -2 to 2, y from -1 to 1. Twenty characters, each with
// its three anchors; the table's three decor pages with a shelf of five items each, side by side along the
// bottom of the screen (the pages only decide which items may be handled).
class DecorTest : public ContentsTesting::HandBuiltSalon {
protected:
    void SetUp() override {
        // A static pointer outlives the tests, so it is cleared before a new world is built.
        C_DecorInit::mc_this = nullptr;
        // A fatal failure inside Open would only leave Open itself. The macro makes SetUp stop
        // too, instead of building on a half-made scene.
        ASSERT_NO_FATAL_FAILURE(Open(400, 200, 7));

        variable = GameObject::Create("GameMananger")->AddComponent<C_Variable>();
        // The flight curves are given a simple course from 0 at time 0 to 1 at time 1, so a flight
        // starts at its origin and ends exactly on its target.
        for (AnimationCurve* c : {&variable->ac_muveDecorX, &variable->ac_muveDecorY,
                                  &variable->ac_returnDecorX, &variable->ac_returnDecorY})
            *c = AnimationCurve({{0, 0}, {1, 1}});
        variable->f_Init();

        GameObject* sound = GameObject::Create("Saund");
        // The shared instance is set by hand and both audio sources are assigned before f_AddSaund
        // runs.
        C_Saund::mc_this = sound->AddComponent<C_Saund>();
        ui = Child(sound, "Ui")->AddComponent<AudioSource>();
        voice = Child(sound, "Voice")->AddComponent<AudioSource>();
        C_Saund::mc_this->ma_ui = ui;
        C_Saund::mc_this->ma_player = voice;
        C_Saund::mc_this->f_AddSaund();

        GameObject* seat = GameObject::Create("Seat");
        GameObject* heart = Child(seat, "Hearts");
        // The object is switched off while the particle system is added, so playOnAwake is already
        // false when it becomes active and no hearts play before the first fit.
        heart->SetActive(false);
        hearts = heart->AddComponent<ParticleSystem>();
        hearts->playOnAwake = false;
        hearts->looping = false;
        heart->SetActive(true);

        GameObject* table = GameObject::Create("Table");
        init = table->AddComponent<C_DecorInit>();
        init->mp_heart = hearts;
        // The character's list index is its id, and the three anchor lists are filled in the same
        // order, so one id finds both the character and its anchors. The trappings anchor is
        // tilted by -20 degrees, which lets ExpectFitted tell whether an item takes on its
        // anchor's angle.
        for (int id = 0; id < C_DecorInit::kCharacters; ++id) {
            GameObject* o = Child(seat, "Player_" + std::to_string(id), {0, 0.2f, 0});
            players.push_back(o->AddComponent<C_Player>());
            GameObject* trappings = Child(o, "Trappings", {0.35f, 0.5f, -0.1f});
            trappings->transform()->SetLocalAngle(-20);
            init->mt_trappingsParent.push_back(trappings->transform());
            init->mt_glassesParent.push_back(Child(o, "Glasses", {0, 0.3f, -0.1f})->transform());
            init->mt_hatsParent.push_back(Child(o, "Hats", {0, 0.6f, -0.1f})->transform());
            // Everyone starts hidden; Seat shows the one character a test wants.
            o->SetActive(false);
        }
        for (int kind = 0; kind < C_Decor::kKinds; ++kind) {
            GameObject* page = Child(table, "Page_" + std::to_string(4 + kind));
            shelves.push_back(Child(page, "Shelf")->transform());
            // The index runs on across kinds because it is the number of items made so far: the
            // first pair of glasses becomes 5 and the first hat 10. KindOf depends on this order.
            for (int i = 0; i < C_DecorInit::kItemsPerKind; ++i)
                AddItem(kind, static_cast<int>(items.size()));
        }
        // This copies the list, so a test can put holes into c_decor or shorten it and still reach
        // the original items through its own list.
        init->c_decor = items;
    }

    void TearDown() override {
        // The base class clears up first, and then the static pointer is dropped so that it does
        // not outlast the object it pointed to.
        HandBuiltSalon::TearDown();
        C_DecorInit::mc_this = nullptr;
    }

    C_Decor* AddItem(int kind, int index) {
        GameObject* o = Child(shelves[kind]->gameObject(), "Item_" + std::to_string(index), ShelfPos(index));
        // The transform is given the same scale as m_scale, so the item already looks as it should
        // on its shelf before the first set-up.
        o->transform()->SetLocalScale({kShelfScale, kShelfScale, 1});
        o->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
        auto* decor = o->AddComponent<C_Decor>();
        decor->m_scale = kShelfScale;
        decor->mg_shadow = Child(o, "Shadow", {0, -0.1f, 0.01f});
        GameObject* glare = Child(o, "Glare", {0.05f, 0.05f, -0.01f});
        // The sparkle starts switched off and at zero size. ExpectOnShelf wants it active, so it
        // is the set-up that has to turn it on.
        glare->transform()->SetLocalScale({0, 0, 1});
        glare->SetActive(false);
        decor->mt_glare = glare->transform();
        items.push_back(decor);
        return decor;
    }

    // The visit start as the controller runs it: only this character shown, then the decor set up.
    void Seat(int id) {
        // Everybody is hidden first, so seating a second character also takes the previous one
        // away. The decor is set up last, after the character's own f_Init.
        for (C_Player* p : players)
            p->gameObject()->SetActive(false);
        players[id]->gameObject()->SetActive(true);
        players[id]->f_Init();
        init->f_Init(id);
    }

    static void Frames(int n) {
        // The button is up and the pointer rests near the top edge, above the highest anchor and
        // far from the shelves, so idle frames touch no item.
        for (int i = 0; i < n; ++i)
            Frame(false, {0, 0.95f});
    }
    static Vector2 At(const C_Decor* d) {
        const Vector3 p = d->transform()->position();
        return {p.x, p.y};
    }
    // Press on the item, drag it by way of a point beside it to `to`, release there.
    static void Drop(const C_Decor* d, Vector2 to) {
        // Four frames: press, a short move, a move to the target and the release there. A held
        // item hangs 0.1 above the pointer, so dropping at y = 0.3 leaves it at 0.4.
        Frame(true, At(d));
        Frame(true, At(d) + Vector2{0.1f, 0.1f});
        Frame(true, to);
        Frame(false, to);
    }
    // Frames until the decor lock opens; -1 when it stays closed for two seconds.
    int FramesUntilUnlocked() {
        // Steps before it looks, so the result is at least 1 even if the lock was open already.
        // The 120 frames are two seconds at 60 frames a second.
        for (int n = 1; n <= 120; ++n) {
            Frames(1);
            if (variable->m_muveDecor) return n;
        }
        return -1;
    }
    void Page(int page) { variable->m_idMuveTable = page; }

    // Integer division by five items per kind: 4 gives 0, 5 gives 1 and 14 gives 2.
    int KindOf(int index) const { return index / C_DecorInit::kItemsPerKind; }
    Transform* AnchorOf(int kind, int id) const {
        // The lists must stand in the order of the kinds, since kind is used directly as the
        // index.
        const std::vector<Transform*>* lists[] = {&init->mt_trappingsParent, &init->mt_glassesParent,
                                                  &init->mt_hatsParent};
        return (*lists[kind])[id];
    }
    // Items 0 to 14 spread from x = -1.75 to 1.75, inside the screen's -2 to 2. The gap of 0.25 is
    // wider than a 0.2 collider, so a press at an item's centre hits no neighbour.
    static Vector3 ShelfPos(int index) { return {-1.75f + 0.25f * static_cast<float>(index), kShelfY, 0}; }
    // At rest on its shelf: place, size, shadow, sparkle and collider as a visit start leaves them.
    void ExpectOnShelf(const C_Decor* d, int index) const {
        SCOPED_TRACE("item " + std::to_string(index));
        const Transform* t = d->transform();
        // Position and scale are compared locally, so they mean something only together with the
        // right parent, which is checked first.
        EXPECT_EQ(t->parent(), shelves[KindOf(index)]);
        EXPECT_EQ(t->localPosition(), ShelfPos(index));
        EXPECT_EQ(t->localScale(), (Vector3{kShelfScale, kShelfScale, 1}));
        EXPECT_EQ(t->localAngle(), 0);
        EXPECT_TRUE(d->mg_shadow->activeSelf()) << "shadow";
        EXPECT_TRUE(d->mt_glare->gameObject()->activeSelf()) << "sparkle";
        EXPECT_TRUE(d->mc_collider && d->mc_collider->enabled()) << "collider";
        EXPECT_FALSE(d->isHeld());
    }
    void ExpectFitted(const C_Decor* d, int index, int id) const {
        SCOPED_TRACE("item " + std::to_string(index));
        const Transform* t = d->transform();
        EXPECT_EQ(t->parent(), AnchorOf(KindOf(index), id));
        // The landing place is measured from the anchor, so the same check works for any seated
        // character.
        EXPECT_EQ(t->localPosition(), d->m_donePos);
        EXPECT_EQ(t->localAngle(), 0);
        EXPECT_NEAR(t->localScale().x, 1, 1e-5f) << "fitted at full size";
        EXPECT_NEAR(t->localScale().y, 1, 1e-5f);
        EXPECT_FALSE(d->mg_shadow->activeSelf());
        EXPECT_TRUE(d->mc_collider->enabled());
    }
    // A drop on the character's face, then frames until it has landed.
    void Fit(int index) {
        // The page must already match the item and the lock must be open, or the drop does
        // nothing.
        Drop(items[index], {0, 0.3f});
        // A failed ASSERT leaves only this helper; the calling test goes on and its own checks
        // report what follows.
        ASSERT_GT(FramesUntilUnlocked(), 0) << "item " << index << " never landed";
    }

    C_Variable* variable = nullptr;
    AudioSource* ui = nullptr;
    AudioSource* voice = nullptr;
    ParticleSystem* hearts = nullptr;
    C_DecorInit* init = nullptr;
    std::vector<C_Player*> players;
    std::vector<Transform*> shelves;
    std::vector<C_Decor*> items;
};

// Each item is pressed, dragged and released the same way on right and wrong pages. Only the match
// of kind and page may decide whether it is picked up.
TEST_F(DecorTest, AnItemTakesThePointerOnlyOnItsOwnPage) {
    Seat(4);
    struct Case {
        int item;
        int page;
        bool handled;
    } cases[] = {
        {2, 0, false},        {2, kGlassesPage, false},   {2, kHatsPage, false},   {2, kTrappingsPage, true},
        {7, -3, false},       {7, kTrappingsPage, false}, {7, kGlassesPage, true}, {12, kGlassesPage, false},
        {12, kHatsPage, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " on page " + std::to_string(c.page));
        C_Decor* d = items[c.item];
        Transform* t = d->transform();
        Page(c.page);
        // Silences the click of the case before, so a click heard after the press belongs to this
        // press.
        ui->Stop();
        const Vector3 before = t->position();

        Frame(true, At(d));
        EXPECT_EQ(d->isHeld(), c.handled);
        EXPECT_EQ(DecorClick(ui), c.handled);
        // Picking an item up shows at once in the same frame: full size, with shadow and sparkle
        // hidden. A refused one keeps its shelf look.
        EXPECT_EQ(t->localScale().x, c.handled ? 1 : kShelfScale);
        EXPECT_NE(d->mg_shadow->activeSelf(), c.handled);
        EXPECT_NE(d->mt_glare->gameObject()->activeSelf(), c.handled);

        // Two points are used to show that the item follows the pointer and does not merely jump
        // once. Both are low enough that the later release sends it home.
        for (const Vector2 pointer : {Vector2{0.3f, -0.6f}, Vector2{-0.4f, -0.7f}}) {
            Frame(true, pointer);
            const Vector3 p = t->position();
            if (c.handled) {
                EXPECT_NEAR(p.x, pointer.x, 1e-5f);
                // The item is carried 0.1 above the pointer, so a pointer at -0.6 puts it at -0.5.
                EXPECT_NEAR(p.y, pointer.y + 0.1f, 1e-5f);
                EXPECT_EQ(p.z, 0);
            } else {
                EXPECT_EQ(p, before);
            }
        }

        Frame(false, {-0.4f, -0.7f});
        if (c.handled) {
            EXPECT_FALSE(variable->m_muveDecor) << "a low drop flies back";
            ASSERT_GT(FramesUntilUnlocked(), 0);
        } else {
            EXPECT_TRUE(variable->m_muveDecor);
            EXPECT_TRUE(d->mc_collider->enabled());
            // Waits longer than a return flight takes, so a refused item that had set off after
            // all would be noticed by the check below.
            Frames(40);
        }
        ExpectOnShelf(d, c.item);
        EXPECT_EQ(init->c_trappings, nullptr);
        EXPECT_EQ(init->c_glasses, nullptr);
        EXPECT_EQ(init->c_hats, nullptr);
    }
}

TEST_F(DecorTest, ADropAtTheLineGoesBackToTheShelfAndJustAboveItFitsUnderTheAnchor) {
    struct Case {
        float itemY;
        bool fits;
    } cases[] = {{-0.25f, false}, {-0.24f, true}};
    // The item's own height decides, not the pointer's: at exactly -0.25 it goes home, and -0.24
    // is enough to fit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemY);
        constexpr int kItem = 3;  // the trapping that sits 0.025 above its anchor
        constexpr int kPlayer = 5;
        // Seating again puts the item back on its shelf and clears what was fitted, so the second
        // case does not depend on the first.
        Seat(kPlayer);
        Page(kTrappingsPage);
        C_Decor* d = items[kItem];
        Transform* t = d->transform();
        // Hearts and voice are silenced before the release, so whatever plays afterwards was
        // started by this drop.
        hearts->Stop();
        hearts->Clear();
        ASSERT_FALSE(hearts->isPlaying());
        players[kPlayer]->m_idAnimation = 0;

        // Takes off the 0.1 that a held item hangs above the pointer: for an item at -0.24 the
        // pointer goes to -0.34.
        const Vector2 pointer{0.6f, c.itemY - 0.1f};
        Frame(true, At(d));
        Frame(true, pointer);
        EXPECT_NEAR(t->position().y, c.itemY, 1e-5f);
        // Screen pixels cannot put it on the line to the last bit, so it is set there before the release.
        t->SetPosition({pointer.x, c.itemY, 0});
        ASSERT_EQ(t->position().y, c.itemY);
        voice->Stop();
        Frame(false, pointer);

        EXPECT_FALSE(variable->m_muveDecor) << "the lock closes for the flight";
        EXPECT_FALSE(d->mc_collider->enabled());
        EXPECT_EQ(hearts->isPlaying(), c.fits);
        if (c.fits) {
            // The new parent is set at the moment of release, before the flight. The flight then
            // runs in that parent's local space, which is why the distances below use local
            // positions.
            EXPECT_EQ(t->parent(), init->mt_trappingsParent[kPlayer]);
            EXPECT_EQ(init->c_trappings, d);
            EXPECT_EQ(players[kPlayer]->m_idAnimation, 8) << "the character dresses";
            EXPECT_TRUE(PlaysOneOf(voice, "Saund/Player/Emotion_", 5, 10));
        } else {
            EXPECT_EQ(t->parent(), shelves[C_Decor::kTrappings]);
            EXPECT_EQ(t->localScale(), (Vector3{kShelfScale, kShelfScale, 1}));
            EXPECT_EQ(t->localPosition().z, ShelfPos(kItem).z);
            EXPECT_EQ(init->c_trappings, nullptr);
            EXPECT_EQ(players[kPlayer]->m_idAnimation, 0) << "no reaction to a return";
        }

        ui->Stop();
        // Read after the release, because changing the parent also changed the local position.
        const Vector3 from = t->localPosition();
        const Vector3 to = c.fits ? d->m_donePos : ShelfPos(kItem);
        Frames(15);
        // Halfway checks tell a real flight from a jump. After 15 frames the item must have left
        // its start and not yet be at its goal, with wide margins because the curve's shape is not
        // the point here.
        const float travelled = Vector3::Distance(from, t->localPosition());
        EXPECT_GT(travelled, 0.05f * Vector3::Distance(from, to)) << "under way";
        EXPECT_LT(travelled, 0.95f * Vector3::Distance(from, to));
        // If the lock never opens the helper returns -1, and the sum of 14 fails the lower bounds
        // below.
        const int frames = 15 + FramesUntilUnlocked();
        if (c.fits) {
            // A fitting takes about 0.67 s, or 40 frames at 60 a second, and a return about 0.5 s,
            // or 30. The two spare frames allow for rounding.
            EXPECT_GE(frames, 40);
            EXPECT_LE(frames, 42) << "about 0.67 s";
            EXPECT_EQ(d->m_donePos, (Vector3{0, 0.025f, 0}));
            ExpectFitted(d, kItem, kPlayer);
            EXPECT_EQ(players[kPlayer]->m_idAnimation, 9) << "the character finishes";
            EXPECT_TRUE(DecorClick(ui)) << "the landing clicks";
        } else {
            EXPECT_GE(frames, 30);
            EXPECT_LE(frames, 32) << "about 0.5 s";
            ExpectOnShelf(d, kItem);
            // A return lands silently, while a fitting ends with a click.
            EXPECT_EQ(Playing(ui), "");
        }
    }
}

// Two flights share one lock here. The return needs about 30 frames and the fitting about 40, so
// the shorter one opens the lock while the second hat is still in the air.
TEST_F(DecorTest, ASecondHatSendsTheFirstBackAndTheLockOpensWhenTheFirstFlightEnds) {
    Seat(9);
    Page(kHatsPage);
    C_Decor* first = items[10];
    C_Decor* second = items[12];
    Fit(10);
    ExpectFitted(first, 10, 9);

    Drop(second, {0.2f, 0.4f});
    // The slot already names the new hat at the release, not at its landing.
    EXPECT_EQ(init->c_hats, second);
    EXPECT_EQ(second->transform()->parent(), init->mt_hatsParent[9]);
    EXPECT_EQ(first->transform()->parent(), shelves[C_Decor::kHats]) << "the first hat heads home";
    EXPECT_EQ(first->transform()->localScale(), (Vector3{kShelfScale, kShelfScale, 1}));
    EXPECT_FALSE(first->mc_collider->enabled());
    EXPECT_FALSE(second->mc_collider->enabled());

    const int frames = FramesUntilUnlocked();
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32) << "the lock opens with the first hat's landing";
    ExpectOnShelf(first, 10);
    EXPECT_FALSE(second->mc_collider->enabled()) << "the second hat still flies";
    EXPECT_NE(second->transform()->localPosition(), second->m_donePos);

    // At least 30 frames have passed since the drop, so 12 more bring the count to 42 or above,
    // the longest a fitting may take.
    Frames(12);
    ExpectFitted(second, 12, 9);
    EXPECT_EQ(players[9]->m_idAnimation, 9);
    EXPECT_EQ(init->c_hats, second);
}

// The fitted item and the new one are the same here. Treating it as a replacement would send it
// home, and the lock would open after about 30 frames instead of 40.
TEST_F(DecorTest, FittingTheFittedItemAgainFliesItWithoutSendingAnythingBack) {
    Seat(13);
    Page(kGlassesPage);
    C_Decor* glasses = items[6];
    Fit(6);
    ExpectFitted(glasses, 6, 13);

    // Picked off the character's face and dropped on it again.
    Drop(glasses, {0.5f, 0.2f});
    EXPECT_EQ(init->c_glasses, glasses);
    EXPECT_EQ(glasses->transform()->parent(), init->mt_glassesParent[13]);
    // The other glasses must not have been disturbed by either drop.
    for (int i = 5; i < 10; ++i)
        if (i != 6) ExpectOnShelf(items[i], i);
    const int frames = FramesUntilUnlocked();
    EXPECT_GE(frames, 40) << "the lock waits for the fitting's flight, not for a return";
    EXPECT_LE(frames, 42);
    ExpectFitted(glasses, 6, 13);
    EXPECT_EQ(init->c_glasses, glasses);
}

// The visit starts at the worst moment, with one item of each kind fitted or replaced and two hats
// in flight, so the set-up has to end flights as well as move items.
TEST_F(DecorTest, AVisitStartPutsEveryItemBackOnItsShelfAnchoredToThatCharacter) {
    Seat(2);
    Page(kTrappingsPage);
    Fit(1);
    Page(kGlassesPage);
    Fit(8);
    Page(kHatsPage);
    Fit(11);
    // At the visit start hat 11 is on its way back to the shelf and hat 14 on its way to the character.
    Drop(items[14], {0, 0.3f});
    // Ten frames are well short of the 30 a return needs, so both hats are still under way; the
    // next line makes sure of it.
    Frames(10);
    ASSERT_FALSE(variable->m_muveDecor) << "the hats must still fly at the visit start";

    Seat(11);
    // The lock is normally opened by a landing. Since the set-up ends both flights, it must open
    // the lock itself or no item could be picked up again.
    EXPECT_TRUE(variable->m_muveDecor) << "no flight is left to open the lock";
    EXPECT_EQ(init->c_trappings, nullptr);
    EXPECT_EQ(init->c_glasses, nullptr);
    EXPECT_EQ(init->c_hats, nullptr);
    for (int i = 0; i < C_DecorInit::kItems; ++i) {
        SCOPED_TRACE(i);
        const C_Decor* d = items[i];
        ExpectOnShelf(d, i);
        EXPECT_EQ(d->mt_glare->localScale(), (Vector3{0, 0, 1}));
        EXPECT_EQ(d->m_idDecor, KindOf(i));
        EXPECT_EQ(d->mt_doneParent, AnchorOf(KindOf(i), 11));
        // Trappings have a landing offset of their own, found by item index 0 to 4. Glasses and
        // hats land exactly on their anchor.
        EXPECT_EQ(d->m_donePos,
                  KindOf(i) == C_Decor::kTrappings ? C_DecorInit::kTrappingsDonePos[i] : Vector3{});
    }

    Frames(1);
    ExpectOnShelf(items[11], 11);
    // Sixty frames outlast both kinds of flight, so a flight left running would have moved hat 11
    // or 14 by now.
    Frames(60);
    ExpectOnShelf(items[11], 11);
    ExpectOnShelf(items[14], 14);
    // Shows that the decor still works after the reset, and that the hat goes to the new
    // character's anchor, not the old one's. The hats page is still the open one.
    Fit(13);
    ExpectFitted(items[13], 13, 11);
}

TEST_F(DecorTest, AnItemLetGoAfterItsPageOrLockChangedGoesHomeAndARefusedPressStaysRefused) {
    Seat(0);
    Page(kTrappingsPage);
    C_Decor* held = items[0];
    Frame(true, At(held));
    // The item now hangs at -0.2, which is above the fitting line at -0.25. Its later return is
    // therefore due to the page change and not to its height.
    Frame(true, {0.2f, -0.3f});
    Page(kGlassesPage);  // as a pan does
    // Following the pointer would lift the item to 0.4, so staying below 0 proves that it has let
    // go of the pointer.
    Frame(true, {0.2f, 0.3f});
    EXPECT_LT(held->transform()->position().y, 0) << "off its page it no longer follows";
    Frame(false, {0.2f, 0.3f});
    EXPECT_EQ(init->c_trappings, nullptr) << "let go off its page, it is not fitted";
    EXPECT_GT(FramesUntilUnlocked(), 0);
    ExpectOnShelf(held, 0);

    Page(kHatsPage);
    Drop(items[10], {0, 0.3f});
    ASSERT_FALSE(variable->m_muveDecor);
    C_Decor* refused = items[11];
    // The button goes down on hat 11 while hat 10 holds the lock closed.
    Frame(true, At(refused));
    EXPECT_FALSE(refused->isHeld()) << "no press while a hat flies";
    // The button stays down for 60 frames, longer than the flight of about 40, so the lock opens
    // under a press that is still held. The item must wait for a new press and not be picked up by
    // the old one.
    for (int i = 0; i < 60; ++i)
        Frame(true, At(refused));
    ASSERT_TRUE(variable->m_muveDecor);
    // Dragging and releasing after the lock has opened would fit the hat if the old press had been
    // taken up late.
    Frame(true, {0.3f, 0.4f});
    Frame(false, {0.3f, 0.4f});
    ExpectOnShelf(refused, 11);
    EXPECT_TRUE(variable->m_muveDecor);
    EXPECT_EQ(init->c_hats, items[10]);
}

TEST_F(DecorTest, BadEditorDataIsReportedOnceAndItsPiecesAreSkipped) {
    // No collider, no shelf, a hole, a short list and a character without a hat anchor.
    GameObject* bare = Child(shelves[C_Decor::kGlasses]->gameObject(), "Bare", {1.9f, 0.8f, 0});
    auto* noCollider = bare->AddComponent<C_Decor>();
    // Created without a parent, so there is no place that could serve as its shelf.
    auto* noShelf = GameObject::Create("Loose")->AddComponent<C_Decor>();
    noShelf->gameObject()->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    noShelf->transform()->SetLocalPosition({1.9f, 0.5f, 0});
    // Slots 5 and 6 belong to the glasses, so both broken items are set up as that kind. The
    // original items 5 and 6 stay in the scene but are no longer listed.
    init->c_decor[5] = noCollider;
    init->c_decor[6] = noShelf;
    init->c_decor[4] = nullptr;
    // Cuts off hats 13 and 14. The anchor list shortened below still serves characters 0 to 2, so
    // character 5 has no hat anchor.
    init->c_decor.resize(13);
    init->mt_hatsParent.resize(3);

    testing::internal::CaptureStderr();
    // Seating twice meets the same bad data twice, so the counts of 1 below prove that a repeated
    // visit does not repeat the messages.
    Seat(5);
    Seat(5);
    // 20 and -1 lie just outside the range of 0 to 19 at either end.
    init->f_Init(20);
    init->f_Init(-1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "c_decor holds 13 items instead of 15"), 1u) << err;
    EXPECT_EQ(Count(err, "c_decor[4] is empty"), 1u) << err;
    EXPECT_EQ(Count(err, "mt_hatsParent has no anchor for character 5"), 1u) << err;
    EXPECT_EQ(Count(err, "no BoxCollider2D"), 1u) << err;
    EXPECT_EQ(Count(err, "no parent to be its shelf"), 1u) << err;
    EXPECT_EQ(Count(err, "character id 20 is outside 0-19"), 1u) << err;
    EXPECT_EQ(Count(err, "character id -1 is outside 0-19"), 1u) << err;

    // The two faults weigh differently: without a collider an item can still be set up on its
    // shelf, without a shelf it cannot.
    EXPECT_TRUE(noCollider->isSetUp());
    EXPECT_EQ(noCollider->transform()->localScale(), (Vector3{1, 1, 1})) << "m_scale's default";
    EXPECT_FALSE(noShelf->isSetUp());
    Page(kGlassesPage);
    // Pressed on its open page and dragged to the face, as a working item would be fitted. Having
    // never been set up, it must not move or close the lock.
    Frame(true, {1.9f, 0.5f});
    Frame(true, {0, 0.3f});
    Frame(false, {0, 0.3f});
    EXPECT_EQ(noShelf->transform()->position(), (Vector3{1.9f, 0.5f, 0}))
        << "an item off any shelf stays put";
    EXPECT_TRUE(variable->m_muveDecor);

    // Seated out of range: every item is home but none can be fitted.
    Drop(items[7], {0, 0.3f});
    // The last set-up was for id -1, so there is no anchor to fit to. A drop high on the face ends
    // as a return and the slot stays empty.
    EXPECT_EQ(init->c_glasses, nullptr);
    EXPECT_GT(FramesUntilUnlocked(), 0);
    ExpectOnShelf(items[7], 7);

    // A character without a hat anchor takes glasses but no hat.
    Seat(5);
    Drop(items[8], {0, 0.3f});
    EXPECT_GT(FramesUntilUnlocked(), 0);
    // The missing hat anchor affects hats alone: the glasses list is complete, so this fit must
    // succeed for the same character.
    ExpectFitted(items[8], 8, 5);
    Page(kHatsPage);
    Drop(items[10], {0, 0.3f});
    EXPECT_EQ(init->c_hats, nullptr);
    // The refused hat still makes its return flight, and its landing opens the lock again, so
    // missing data cannot leave the decor stuck.
    EXPECT_GT(FramesUntilUnlocked(), 0);
    ExpectOnShelf(items[10], 10);
}

}  // namespace
