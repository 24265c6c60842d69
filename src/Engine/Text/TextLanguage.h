#pragma once
// The language the texts on screen are written in, for what the characters alone do not say: the same Han
// character has different shapes in Chinese, Japanese and Korean, and a font collection (Noto Sans CJK)
// holds one face for each. Until something sets it, it follows Application::systemLanguage(); the app's
// own language setting sets it (the engine knows nothing of where that setting lives).
#include <string_view>

#include "Engine/Platform/SystemLanguage.h"

namespace Engine {

// The regional forms of Han characters that font collections carry faces for.
enum class HanForm { Default = 0, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

class TextLanguage {
public:
    static SystemLanguage Get();
    static void Set(SystemLanguage language);
    // Back to following the system language (tests, between runs in one process).
    static void Reset();

    // Chinese and Simplified Chinese: SimplifiedChinese; languages written without Han characters: Default.
    static HanForm HanFormOf(SystemLanguage language);
    static HanForm hanForm() { return HanFormOf(Get()); }
    // The tag that ends the family name of a collection's face of that form ("SC" in "Noto Sans CJK SC");
    // "" for Default.
    static std::string_view FaceTag(HanForm form);
};

}  // namespace Engine
