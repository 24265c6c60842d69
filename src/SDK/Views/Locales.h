#pragma once
// The SDK screens' texts. One tab-separated table holds every language as a column; a language is offered
// only when it has both a column and a flag. The active language's texts sit in a key -> text map, and the
// choice survives restarts in the persistent store (saved at once on a change). The active language is
// also the engine's text language, which picks the glyph shapes of Han characters.
//
// The table's categories are the views' categories: "ParentControl", "AppQuitTry", "Settings" (the settings
// tabs), "SettingsMain", "SettingsLegal", "SettingsSupport", "Languages", "Legal", "GameList", "GameTop",
// with two bare keys before the first category. Flags are Mirt/Views/Languages/iconFlag/<id>_<Name>.
// tools/art/check_locales.py checks the table's format and completeness.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Mirt::SDK::UI {

class LocaleExtra {
public:
    LocaleExtra() = default;
    LocaleExtra(int languageIndex, Engine::Sprite* flag) : m_languageIndex(languageIndex), m_flag(flag) {}

    int m_languageIndex = -1;  // the language's column in the table
    Engine::Sprite* m_flag = nullptr;

    int languageIndex() const { return m_languageIndex; }
    Engine::Sprite* flag() const { return m_flag; }
};

// Available languages by id, in the order their flags were found (the order of the language list).
using LanguagesAvailable = std::vector<std::pair<int, LocaleExtra>>;

class ILocales {
public:
    virtual ~ILocales() = default;
    // Makes an available language active and answers its id; any other id changes nothing and answers
    // the saved id.
    virtual int SetLanguageActive(int languageIDSelected) = 0;
    // The saved active language, read from the persistent store on every call.
    virtual int GetLanguage() = 0;
    // The text of the full key in the active language; the key itself when there is none.
    virtual std::string GetLocale(const std::string& key) = 0;
    virtual const LanguagesAvailable& languagesAvailable() const = 0;
    // Null for a language that is not available.
    virtual Engine::Sprite* GetLanguageFlag(int languageID) = 0;
};

class Locales : public ILocales {
public:
    static constexpr const char* _TABLE_PATH = "Mirt/Views/Languages/Localelanguage";
    static constexpr const char* _FLAGS_FOLDER = "Mirt/Views/Languages/iconFlag";
    static constexpr int _ENGLISH = 10;
    static constexpr int _UNKNOWN = 43;

    static inline ILocales* mi_this = nullptr;

    // Builds the store once; a second call does nothing.
    static void Create();
    static ILocales* This() { return mi_this; }

    const std::string mk_language = "mk_languageMirtCenter";
    LanguagesAvailable md_languagesAvailable;
    std::unordered_map<std::string, std::string> md_locale;

    // ILocales
    int SetLanguageActive(int languageIDSelected) override;
    int GetLanguage() override;
    std::string GetLocale(const std::string& key) override;
    const LanguagesAvailable& languagesAvailable() const override { return md_languagesAvailable; }
    Engine::Sprite* GetLanguageFlag(int languageID) override;

private:
    Locales() = default;
    void Build();
    const LocaleExtra* Find(int languageID) const;
    void FillLocale(int column, const std::vector<std::string>& rows);
};

}  // namespace Mirt::SDK::UI
