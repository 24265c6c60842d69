#include "SDK/Ads/Units/LoaderAdUnit.h"

#include "Engine/Core/Log.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/Ads/Enums/AdEnums.h"

namespace Mirt::SDK::Ads {

LoaderAdUnit::LoaderAdUnit(Platforms::IOnClientAdUnit* unit, ITextureSource* textures)
    : mi_onLoaderAdUnit(this),
      mi_onClientAdUnit(unit),
      m_textures(textures),
      m_generation(std::make_shared<int>(0)) {}

LoaderAdUnit::~LoaderAdUnit() = default;

std::string LoaderAdUnit::domenUrlImage() {
    return m_domenUrlImage.empty() ? BuildConfig::_URL_MEDIA_IMAGE() : m_domenUrlImage;
}

std::string LoaderAdUnit::domenUrlVideo() {
    return m_domenUrlVideo.empty() ? BuildConfig::_URL_MEDIA_VIDEO() : m_domenUrlVideo;
}

void LoaderAdUnit::SetUrlDomins(const std::string& domenUrlImage, const std::string& domenUrlVideo) {
    if (!domenUrlImage.empty()) m_domenUrlImage = domenUrlImage;
    if (!domenUrlVideo.empty()) m_domenUrlVideo = domenUrlVideo;
}

void LoaderAdUnit::ResetUrlDomins() {
    m_domenUrlImage.clear();
    m_domenUrlVideo.clear();
}

void LoaderAdUnit::LoadIconThenScreen(const RuleCrossData* ruleCrossData) {
    if (!ruleCrossData) {
        Fail(EAdUnitLoadFailed::_ERROR_NO_CREATIVE_LOCAL, "no creative");
        return;
    }
    Begin(*ruleCrossData);
    if (m_ruleCrossData.urlIcon().empty()) {
        Fail(100, "eeeeee");
        return;
    }
    Download(m_ruleCrossData.urlIcon(), &LoaderAdUnit::OnLoadIcon);
}

void LoaderAdUnit::Begin(const RuleCrossData& data) {
    m_ruleCrossData = data;
    m_generation = std::make_shared<int>(*m_generation + 1);
}

void LoaderAdUnit::Download(const std::string& path, void (LoaderAdUnit::*then)(Engine::Texture2D*)) {
    std::weak_ptr<int> current = m_generation;
    auto answer = [this, current, then](Engine::Texture2D* texture) {
        if (current.expired()) return;  // a newer load, a Destroy, or this loader is gone
        (this->*then)(texture);
    };
    if (!m_textures) {
        answer(nullptr);
        return;
    }
    m_textures->LoadTexture(domenUrlImage() + path, answer);
}

void LoaderAdUnit::Fail(int errorCode, const char* text) {
    if (mi_onClientAdUnit) mi_onClientAdUnit->OnFailedToLoad(errorCode, text);
}

void LoaderAdUnit::NoView(const char* viewName) {
    Engine::Debug::WarnOnce(Engine::Str("LoaderAdUnit|no view|", viewName),
                            Engine::Str("ad loader: no ", viewName, " view is registered; nothing is shown"));
}

void LoaderAdUnit::OnLoadIcon(Engine::Texture2D* texture) {
    if (!texture) {
        Fail(111, "rrrrrr");
        return;
    }
    m_icon = texture;
    Download(m_ruleCrossData.urlScreen(), &LoaderAdUnit::OnLoadScreen);
}

void LoaderAdUnit::OnLoadScreen(Engine::Texture2D* texture) {
    if (!texture) {
        Fail(112, "tttttt");
        return;
    }
    m_screen = texture;
    OnLoadedDone();
}

void LoaderAdUnit::OnLoadedDone() {
    if (mi_onClientAdUnit) mi_onClientAdUnit->OnLoaded();
}

void LoaderAdUnit::Destroy() {
    m_icon = nullptr;
    m_screen = nullptr;
    // Downloads still running belong to the forgotten creative.
    m_generation = std::make_shared<int>(*m_generation + 1);
}

}  // namespace Mirt::SDK::Ads
