#pragma once
// One outside network's ad-unit ids (low, medium, high price per ad-unit type) and, in the full form, its
// app id. Editor values on the central object, written there as objects of their field names.
#include <array>
#include <string>

#include "Engine/Scene/Fields.h"
#include "SDK/Ads/Enums/EAdUnitType.h"

namespace Mirt::SDK::Ads {

using AdUnitIds = std::array<std::string, 3>;

class IAdUnitsData {
public:
    virtual ~IAdUnitsData() = default;
    virtual std::string GetAppId() const = 0;
    // Low, medium, high for banner, interstitial and reward; three empty texts for every other type.
    virtual AdUnitIds GetUnitType(EAdUnitType::E type) const = 0;
};

class AdUnitsDataShort : public IAdUnitsData {
public:
    std::string m_bannerLow, m_bannerMedium, m_bannerHigh;
    std::string m_interstitialLow, m_interstitialMedium, m_interstitialHigh;
    std::string m_rewardLow, m_rewardMedium, m_rewardHigh;

    std::string GetAppId() const override { return ""; }
    AdUnitIds GetUnitType(EAdUnitType::E type) const override;
    virtual void Bind(Engine::Fields& f);
};

class AdUnitsDataFull : public AdUnitsDataShort {
public:
    std::string m_AppId;

    std::string GetAppId() const override { return m_AppId; }
    void Bind(Engine::Fields& f) override;
};

}  // namespace Mirt::SDK::Ads

namespace Engine {

// The id sets are written as JSON objects of their fields.
template <class T>
struct AdUnitsDataCodec {
    static Json Save(const T& v, RefContext& refs) {
        Json node = Json::object();
        Fields f(Fields::Mode::Save, node, refs);
        const_cast<T&>(v).Bind(f);
        return node;
    }
    static void Load(const Json& j, T& v, RefContext& refs, const std::string& where) {
        if (!j.is_object()) fieldcodec::Fail("expected an object of ad-unit ids", j);
        Json copy = j;
        Fields f(Fields::Mode::Load, copy, refs, where);
        v.Bind(f);
    }
};
template <>
struct FieldCodec<Mirt::SDK::Ads::AdUnitsDataShort> : AdUnitsDataCodec<Mirt::SDK::Ads::AdUnitsDataShort> {};
template <>
struct FieldCodec<Mirt::SDK::Ads::AdUnitsDataFull> : AdUnitsDataCodec<Mirt::SDK::Ads::AdUnitsDataFull> {};

}  // namespace Engine
