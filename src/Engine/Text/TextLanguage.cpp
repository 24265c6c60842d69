#include "Engine/Text/TextLanguage.h"

#include <optional>

#include "Engine/Platform/Application.h"

namespace Engine {
namespace {
std::optional<SystemLanguage> g_language;
}

SystemLanguage TextLanguage::Get() {
    return g_language ? *g_language : Application::systemLanguage();
}

void TextLanguage::Set(SystemLanguage language) {
    g_language = language;
}

void TextLanguage::Reset() {
    g_language.reset();
}

HanForm TextLanguage::HanFormOf(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Japanese:
            return HanForm::Japanese;
        case SystemLanguage::Korean:
            return HanForm::Korean;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return HanForm::SimplifiedChinese;
        case SystemLanguage::ChineseTraditional:
            return HanForm::TraditionalChinese;
        default:
            return HanForm::Default;
    }
}

std::string_view TextLanguage::FaceTag(HanForm form) {
    switch (form) {
        case HanForm::Japanese:
            return "JP";
        case HanForm::Korean:
            return "KR";
        case HanForm::SimplifiedChinese:
            return "SC";
        case HanForm::TraditionalChinese:
            return "TC";
        case HanForm::Default:
            break;
    }
    return "";
}

}  // namespace Engine
