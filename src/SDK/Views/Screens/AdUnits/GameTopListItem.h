#pragma once
// One game of the game list: its card, icon, title, install button and the paid and best markers. Copies
// of the list's template; the list lays them out and fetches their icons one at a time.
//
// Icons: a failed download is asked again after a growing delay on the SDK's clock (ThreadTimer's
// seconds), at most _ICON_RETRIES times per opening of the list; meanwhile the list goes on with the next
// entry. Until an icon arrives, and for good when it never does, the entry shows a plain rounded tile. An
// entry without an icon path never asks. A failure that arrives while the list is closed waits for the
// next opening, which gives every missing icon a fresh round.
#include <memory>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "SDK/Ads/Rules/RuleCrossData.h"
#include "SDK/Ads/Scenario/WallClockDelay.h"
#include "SDK/Callbacks.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
class TextMesh;
class Texture2D;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class ButtonGameListItem;

class GameTopListItem : public Engine::Behaviour {
    COMPONENT_TYPE(GameTopListItem)
public:
    static constexpr float _PPU_ICON_PORTRAIT = 420;
    static constexpr float _PPU_ICON_LANDSCAPE = 300;
    // The icons' size in pixels as the service sends them; the blank tile takes the same room.
    static constexpr float _ICON_PIXELS = 108;
    static constexpr float _PPU_BLANK_TILE = 1200;  // its corners: 60 px of the rounded texture
    static constexpr float _PPU_BUT_INSTALL_PORTRAIT = 800;
    static constexpr float _PPU_BUT_INSTALL_LANDSCAPE = 500;
    static constexpr float _TITLE_LIMIT_PORTRAIT = 0.52f;  // world units
    static constexpr float _TITLE_LIMIT_LANDSCAPE = 0.66f;
    // Tries after the first failure, the first one after _ICON_RETRY_DELAY seconds, each later one
    // after twice the delay before it: 1 s, 2 s, 4 s.
    static constexpr int _ICON_RETRIES = 3;
    static constexpr int _ICON_RETRY_DELAY = 1;

    ButtonGameListItem* mc_buttonGameListItem = nullptr;
    Engine::Transform* mh_trans = nullptr;
    Engine::SpriteRenderer* mh_spRenRect = nullptr;  // the outline of a paid game
    Engine::SpriteRenderer* mh_spRenBg = nullptr;
    Engine::SpriteRenderer* mh_spRenIcon = nullptr;
    Engine::SpriteRenderer* mh_spRenIconBlankTile = nullptr;  // shown while there is no icon
    Engine::TextMesh* mh_textTitle = nullptr;
    Engine::TextMesh* mh_textDesc = nullptr;  // switched off
    Engine::SpriteRenderer* mh_spRenButInstall = nullptr;
    Engine::TextMesh* mh_textButInstall = nullptr;
    Engine::SpriteRenderer* mh_objIsPayed = nullptr;
    Engine::TextMesh* mh_textIsPayed = nullptr;
    Engine::SpriteRenderer* mh_objIsBest = nullptr;
    Ads::RuleCrossData m_data;
    Engine::Texture2D* m_texture2DIcon = nullptr;

    void Bind(Engine::Fields& f) override;

    void Init(const Ads::RuleCrossData& data);
    // The install button's caption.
    void SetLanguage(const std::string& text);
    void SetPortrait(Engine::Sprite* spriteBg, Engine::Vector2 spRenSizeBg, float x, float y);
    void SetLandscape(Engine::Sprite* spriteBg, Engine::Vector2 spRenSizeBg, float x, float y);
    // The creative's icon path; empty when it has none.
    const std::string& GetUrlIcon() const { return m_data.urlIcon(); }
    // True when the icon is there.
    bool IsLoadingTexture() const { return m_texture2DIcon != nullptr; }
    // The download's answer: null when it failed.
    void OnLoadTexture(Engine::Texture2D* texture);
    // The install button: the click event, then the game's page (behind the parental gate on an iPhone
    // in kids mode).
    void OnClick();

    // The icon's download state, as the list's chain reads it.
    bool IsIconDue() const;
    bool isIconLoading() const { return m_isIconLoading; }
    int iconFailures() const { return m_iconFailures; }
    bool isIconRetryPending() const { return m_iconRetry.isPending(); }
    // Marks the download started and answers its callback; an answer after this entry is gone is dropped.
    Dl_OnLoadTexture StartIconDownload();
    // A new opening of the list: every missing icon gets a fresh round of tries.
    void NewIconRound();

    // The title's font size: when wider than the limit, scaled to fit and rounded to the nearest integer,
    // ties to even; never below 1.
    static int FitFontSize(float width, float limit, int fontSize);
    // The retry delay in seconds after the n-th failure (1-based).
    static int RetryDelay(int failure) { return _ICON_RETRY_DELAY << (failure - 1); }
    // True while a parental gate opened by an entry waits for its answer; the list takes no taps then.
    static bool isParentControlOpen() { return m_isParentControlOpen; }

private:
    struct Layout {
        float outlineY, outlineW, outlineH;
        Engine::Vector2 icon, button, buttonSize;
        float buttonPpu;
        int buttonFont;
        Engine::Vector2 title;
        int titleFont;
        float titleLimit;
        Engine::Vector2 desc;
        int descFont;
        int payedFont;
        Engine::Vector2 payedText, payed, best;
    };
    static const Layout& PortraitLayout();
    static const Layout& LandscapeLayout();
    void Lay(const Layout& l, bool portrait, Engine::Sprite* spriteBg, Engine::Vector2 size, float x,
             float y);
    void SetIcon();
    Engine::Sprite* ButtonSprite(bool portrait);
    void OpenLink();

    bool m_isPortrait = true;
    bool m_isIconLoading = false;
    int m_iconFailures = 0;
    Ads::WallClockDelay m_iconRetry{this};
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // Built once per orientation (and icon), not on every layout.
    Engine::Sprite* m_spriteIconPortrait = nullptr;
    Engine::Sprite* m_spriteIconLandscape = nullptr;
    Engine::Sprite* m_spriteButPortrait = nullptr;
    Engine::Sprite* m_spriteButLandscape = nullptr;
    Engine::Sprite* m_spriteBlankTile = nullptr;
    static inline bool m_isParentControlOpen = false;
};

}  // namespace Mirt::SDK::UI
