#pragma once
// The SDK's own loader of a creative (own networks and the game top): downloads its images from the image
// base URL through the server link and hands them to the ad views. Every download URL is the image base
// followed by a path of the creative. Failures reach the owning unit's OnFailedToLoad with the codes and
// texts of each loader; a download answering after a newer load or Destroy is dropped.
#include <memory>
#include <string>

#include "SDK/Ads/Rules/RuleCrossData.h"
#include "SDK/Ads/Units/AdUnitEvents.h"
#include "SDK/Ads/Units/IOnLoaderAdUnit.h"
#include "SDK/Platforms/IClientAdUnit.h"

namespace Mirt::SDK::Ads {

class LoaderAdUnit : public Platforms::IClientAdUnit, public IOnLoaderAdUnit {
public:
    LoaderAdUnit(Platforms::IOnClientAdUnit* unit, ITextureSource* textures);
    ~LoaderAdUnit() override;

    // The base URLs: the built-in defaults until a non-empty stored value replaces them.
    static std::string domenUrlImage();
    static std::string domenUrlVideo();
    // Empty texts keep the current bases.
    static void SetUrlDomins(const std::string& domenUrlImage, const std::string& domenUrlVideo);
    // Back to the built-in bases (a test's fresh start).
    static void ResetUrlDomins();

    virtual void OnLoadIcon(Engine::Texture2D* texture);
    virtual void OnLoadScreen(Engine::Texture2D* texture);
    virtual void OnLoadedDone();

    // IClientAdUnit: the plugin's load is not ours.
    void SetGravity(EGravity) override {}
    void Load(std::string, int) override {}
    void Load(EAdNetworkType::E, const RuleCrossData*, int) override {}
    void Destroy() override;

    // IOnLoaderAdUnit
    std::string GetTitle() const override { return m_ruleCrossData.title(); }
    std::string GetDescription() const override { return m_ruleCrossData.description(); }
    Engine::Texture2D* GetIcon() const override { return m_icon; }
    Engine::Texture2D* GetScreen() const override { return m_screen; }
    Engine::Texture2D* GetScreenOnly() const override { return nullptr; }
    const std::vector<uint8_t>* GetVideoClip() const override { return nullptr; }

    const RuleCrossData& ruleCrossData() const { return m_ruleCrossData; }

protected:
    // Keeps the creative and starts a new load generation (older downloads are then dropped).
    void Begin(const RuleCrossData& data);
    // Downloads base + path; the answer reaches `then` only while this load is current.
    void Download(const std::string& path, void (LoaderAdUnit::*then)(Engine::Texture2D*));
    void Fail(int errorCode, const char* text);
    // The interstitial's and the reward's load: the creative's icon, then its screen; no icon path fails
    // with 100.
    void LoadIconThenScreen(const RuleCrossData* ruleCrossData);
    // Says once per kind that no view is registered, so nothing is shown.
    static void NoView(const char* viewName);

    RuleCrossData m_ruleCrossData;
    Engine::Texture2D* m_icon = nullptr;
    Engine::Texture2D* m_screen = nullptr;
    IOnLoaderAdUnit* mi_onLoaderAdUnit;
    Platforms::IOnClientAdUnit* mi_onClientAdUnit;

private:
    ITextureSource* m_textures;
    std::shared_ptr<int> m_generation;
    static inline std::string m_domenUrlImage, m_domenUrlVideo;  // empty: the built-in defaults
};

}  // namespace Mirt::SDK::Ads
