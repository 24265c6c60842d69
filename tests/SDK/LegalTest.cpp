// The legal texts opened from the settings in a whole SDK run: the document under its link, the scroll
// that springs back, the link that opens the site only on a tap, and the layout again on turning.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Text/TextBlock.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/MirtCenter.h"
#include "SDK/Views/Scroll.h"
#include "Support/ScreensFixture.h"

namespace {
using namespace SdkTesting;
using Mirt::MirtCenter;
using namespace Mirt::SDK::UI;

// Both kinds of test here call Start first and then OpenDocument, which leaves the legal view open
// and the fader gone. The helpers below then read positions from the live view.
class LegalTest : public ScreensFixture {
protected:
    // Takes the user's way through the views: settings, the gate, the second sub-view button, then
    // the button whose type is the given kind. If no button has that kind, nothing is tapped and
    // the wait for the legal view fails. A failed ASSERT returns from this helper only, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void OpenDocument(EButton kind) {
        MirtCenter::Instance()->ShowSetting({}, {});
        ASSERT_NO_FATAL_FAILURE(PassGate());
        ASSERT_TRUE(StepUntil([this] { return settings->gameObject()->activeSelf(); }, 20, 1.0f / 30));
        ASSERT_TRUE(FaderGone());
        Tap(settings->ml_buttonSubViewType[1]);
        Settle(10);
        for (AButton* b : settings->mc_subViewSettingLegal->mmh_buttons)
            if (b->eButton() == kind) Tap(b);
        ASSERT_TRUE(StepUntil([this] { return legal->gameObject()->activeSelf(); }, 20, 1.0f / 30));
        ASSERT_TRUE(FaderGone());
    }
    // 0 at the start of the text and positive once the text has moved up, so a drag up of 0.5
    // gives about 0.5.
    float ContentY() const { return legal->mc_scroll->mh_transParentPoint->localPosition().y; }
    Engine::BoxCollider2D* Link() const {
        return legal->mh_transBodyLink->gameObject()->GetComponent<Engine::BoxCollider2D>();
    }
    // A point over the text, away from the link and the close button.
    Vector3 OverText() const {
        // The point is taken from the view camera rather than the origin, because the view root
        // stands away from the origin.
        const Vector3 camera = MirtViews::This()->camera()->transform()->position();
        return {camera.x, camera.y + 0.2f, camera.z};
    }
};

// The name serves both as the printed parameter and as the suffix of the test's name. The url ends
// in a line break because it is compared with the whole record of opened addresses, so an extra
// opening would fail the comparison.
struct DocumentCase {
    const char* name;
    EButton kind;
    const char* resource;
    const char* url;
};

void PrintTo(const DocumentCase& c, std::ostream* os) {
    *os << c.name;
}

class LegalDocumentTest : public LegalTest, public testing::WithParamInterface<DocumentCase> {};

TEST_P(LegalDocumentTest, ShowsTheDocumentWithItsLinkAndOpensTheSiteOnATap) {
    const DocumentCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    ASSERT_NO_FATAL_FAILURE(OpenDocument(c.kind));
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_EQ(legal->me_buttonType, c.kind);
    auto* document = Engine::Resources::Load<Engine::TextAsset>(c.resource);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(legal->mh_textBody->text, document->text());
    const float height = legal->mh_textBody->PreferredHeight();
    EXPECT_GT(height, 2) << "a long text, longer than the screen";
    // The link hangs below the text: a preferred height of 5 puts it at -0.21 - 5 = -5.21. A wrong
    // height would lay the link over the text or far below it.
    EXPECT_NEAR(legal->mh_transBodyLink->localPosition().y, -0.21f - height, 1e-4f);
    EXPECT_EQ(legal->mh_textBodyLink->text, "Read it on our website");
    const float w = MirtViews::This()->GetWidthTextMesh(legal->mh_textBodyLink);
    EXPECT_NEAR(legal->mh_spRenLine->size.x, w, 1e-5f);
    // The end point is negative for a long text. With the body at 0.5 and the link at -5.21 it is
    // 0.5 - 5.21 - 0.18 = -4.89, which is why the scroll below negates it to lift the text.
    EXPECT_FLOAT_EQ(legal->mc_scroll->m_pointEnd, legal->mh_transBody->localPosition().y +
                                                      legal->mh_transBodyLink->localPosition().y - 0.18f);

    // Scroll to the end: the link comes into view.
    legal->mc_scroll->mh_transParentPoint->SetLocalPosition({0, -legal->mc_scroll->m_pointEnd - 2, 0});
    Step(1.0f / 60);
    // A drag that starts on the link opens nothing.
    Drag(Centre(Link()), {0, 0.3f});
    Settle(20);
    // The drag began on the link, so an empty record here shows that pressing alone is not enough
    // to open the site.
    EXPECT_EQ(OpenedUrls(), "");
    Tap(Link());
    Settle(10);
    EXPECT_EQ(OpenedUrls(), c.url);

    // Closing has to reset the button type as well as hide the view, and settings must come back
    // once the fader has gone.
    Tap(legal->mc_butQuit);
    ASSERT_TRUE(StepUntil([this] { return !legal->gameObject()->activeSelf(); }, 20, 1.0f / 30));
    EXPECT_EQ(legal->me_buttonType, EButton::_NONE);
    ASSERT_TRUE(FaderGone());
    EXPECT_TRUE(settings->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, LegalDocumentTest,
    testing::Values(DocumentCase{"Policy", EButton::_PRIVACY_POLICY, "Mirt/Views/Legal/_PRIVACY_POLICY",
                                 "https://www.mirtsdk.net/apps/policy\n"},
                    DocumentCase{"Terms", EButton::_TERMS_OF_USE, "Mirt/Views/Legal/_TERMS_OF_USE",
                                 "https://www.mirtsdk.net/apps/terms\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegalTest, TheTextScrollsSpringsBackAndStartsOverOnTurning) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    ASSERT_NO_FATAL_FAILURE(OpenDocument(EButton::_PRIVACY_POLICY));
    ASSERT_FLOAT_EQ(ContentY(), 0);
    // Pulled down past the start: back to 0.
    Drag(OverText(), {0, -0.4f});
    // The bound is looser than the 0.4 dragged, so the content need not follow the finger exactly;
    // it only has to be pulled clearly past the start.
    EXPECT_LT(ContentY(), -0.3f);
    Settle(20);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    // Up into the text: it stays where the finger left it (a mouse drag does not coast).
    Drag(OverText(), {0, 0.5f});
    Settle(10);
    EXPECT_NEAR(ContentY(), 0.5f, 0.02f);
    EXPECT_EQ(OpenedUrls(), "");

    // The content stands at about 0.5 before the turn, so the 0 checked next can only come from
    // the new layout.
    ASSERT_NO_FATAL_FAILURE(Turn(false));
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FLOAT_EQ(legal->mh_textBody->fontSize, 0.068f);
    // Text width follows the new screen: a screen 3 units wide gives 3 * 0.84 = 2.52. The wrapping
    // changes with it, so the link's place is checked again from the new preferred height.
    EXPECT_FLOAT_EQ(legal->mh_textBody->width, MirtViews::This()->screenFullSize().x * 0.84f);
    EXPECT_EQ(legal->mh_textBodyLink->fontSize, 33);
    EXPECT_NEAR(legal->mh_transBodyLink->localPosition().y, -0.21f - legal->mh_textBody->PreferredHeight(),
                1e-4f);
    const Vector3 camera = MirtViews::This()->camera()->transform()->position();
    // xLeft is the negative half width, so subtracting it goes to the right edge. With xLeft at
    // -1.78 the button stands 1.78 - 0.21 = 1.57 to the right of the camera.
    EXPECT_NEAR(legal->mc_butQuit->transform()->position().x, camera.x - MirtViews::This()->xLeft() - 0.21f,
                1e-4f);
    EXPECT_EQ(legal->mc_scroll->mh_colliderScroll->size, MirtViews::This()->screenFullSize());
    EXPECT_EQ(legal->mc_scroll->mh_colliderScroll->offset, (Vector2{0, -1}));
}

}  // namespace
