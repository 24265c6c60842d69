/*
 * Turns locale strings, from the environment or from a setting, into SystemLanguage values, and
 * values back into names. Both LanguageFromLocale and ParseLanguageSetting rely on Parse, which
 * answers nullopt for malformed text but Unknown for a well-formed locale without a table entry;
 * each caller then decides what deserves a warning. DetectSystemLanguage only picks the variable
 * to trust and passes its value on. No result is cached here, so each detection reads the
 * environment again.
 */
#include "Engine/Platform/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"

namespace Engine {
namespace {

using L = SystemLanguage;

// Indexed by the enumerator's number, so the order must match the enum exactly. A forgotten name
// would still compile, shifting later names and leaving an empty one at the end. Unknown must stay
// last, because it sets the array's size and LanguageName falls back to the last entry.
constexpr std::array<std::string_view, static_cast<int>(L::Unknown) + 1> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};

// The code must be written in lower case: Parse lowers the locale's subtags and then compares
// exactly.
struct Code {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639-1 codes, plus the withdrawn ones older systems still report (iw, in, mo, sh). Chinese is
// resolved separately because its script and region decide the answer.
constexpr Code kCodes[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},      {"fo", L::Faroese},
    {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},        {"el", L::Greek},
    {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
    {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},       {"ja", L::Japanese},
    {"ko", L::Korean},        {"lv", L::Latvian},       {"lt", L::Lithuanian},    {"nb", L::Norwegian},
    {"nn", L::Norwegian},     {"no", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
    {"ro", L::Romanian},      {"mo", L::Romanian},      {"ru", L::Russian},       {"sr", L::SerboCroatian},
    {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sh", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},
    {"tr", L::Turkish},       {"uk", L::Ukrainian},     {"vi", L::Vietnamese},    {"hi", L::Hindi},
};

// ASCII only, unlike std::isalpha, whose answer depends on the C locale and which is undefined for
// negative char values.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// True for empty text, so callers check the length themselves.
bool AllOf(std::string_view text, bool (*pred)(char)) {
    for (char c : text)
        if (!pred(c)) return false;
    return true;
}

// The part of a POSIX locale before its codeset and modifier, which never change the language.
std::string_view Tag(std::string_view locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

// Testing the tag rather than the whole string makes "C.UTF-8" count as "C". The comparison is
// case-sensitive.
bool NamesNoLanguage(std::string_view locale) {
    const std::string_view tag = Tag(locale);
    return locale.empty() || tag == "C" || tag == "POSIX";
}

// Script subtags win over regions, so "zh-Hans-HK" is simplified.
SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
    // Subtag 0 is the language itself, so both loops start at 1.
    for (size_t i = 1; i < subtags.size(); ++i) {
        if (subtags[i] == "hans") return L::ChineseSimplified;
        if (subtags[i] == "hant") return L::ChineseTraditional;
    }
    // Regions get their own pass, reached only when no subtag names a script. With neither, as in
    // plain "zh", the answer stays the generic Chinese.
    for (size_t i = 1; i < subtags.size(); ++i) {
        const std::string& s = subtags[i];
        if (s == "cn" || s == "sg" || s == "my") return L::ChineseSimplified;
        if (s == "tw" || s == "hk" || s == "mo") return L::ChineseTraditional;
    }
    return L::Chinese;
}

// nullopt when the text is not shaped like a locale at all.
std::optional<SystemLanguage> Parse(std::string_view locale) {
    if (NamesNoLanguage(locale)) return L::Unknown;
    const std::string_view tag = Tag(locale);

    std::vector<std::string> subtags;
    size_t start = 0;
    // "pt_BR.UTF-8" has the tag "pt_BR", which splits into "pt" and "br". A trailing or doubled
    // separator yields an empty subtag, as in "en_", and the shape check below rejects it.
    while (true) {
        const size_t end = tag.find_first_of("_-", start);
        subtags.push_back(Lowered(tag.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    const std::string& language = subtags.front();
    // Three-letter codes are well formed too; without a table entry they end as Unknown, not as
    // nullopt.
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsAlpha)) return std::nullopt;
    for (size_t i = 1; i < subtags.size(); ++i) {
        const std::string& s = subtags[i];
        if (s.empty() || s.size() > 8 || !AllOf(s, [](char c) { return IsAlpha(c) || IsDigit(c); }))
            return std::nullopt;
    }

    if (language == "zh") return ChineseVariant(subtags);
    for (const Code& entry : kCodes)
        if (entry.code == language) return entry.language;
    return L::Unknown;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Tests whether a value is present, not which one: Unknown for "C" or an unsupported language
    // is returned here without a warning.
    if (const auto language = Parse(locale)) return *language;
    Debug::LogWarning(Str("locale '", locale, "' is not a locale name; language Unknown"));
    return L::Unknown;
}

SystemLanguage DetectSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that names something ends the search, even if its language turns out
        // unsupported or malformed. LC_ALL=C with LANG=de_DE gives German, while LC_ALL=eo with
        // the same LANG gives Unknown.
        if (value != nullptr && !NamesNoLanguage(value)) return LanguageFromLocale(value);
    }
    // GNU's LANGUAGE is a priority list "de_DE:en"; its first entry is the user's choice.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            // Empty entries are skipped, so ":de:en" gives German. The first non-empty entry is
            // final: "C:de" gives Unknown and never reaches "de".
            if (!entry.empty()) return NamesNoLanguage(entry) ? L::Unknown : LanguageFromLocale(entry);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    return L::Unknown;
}

std::string_view LanguageName(SystemLanguage language) {
    const int index = static_cast<int>(language);
    // An enum with a fixed underlying type can hold any int, for example one cast from stored
    // data, so the index is checked on both sides.
    if (index < 0 || index >= static_cast<int>(kNames.size())) return kNames.back();
    return kNames[index];
}

// Names are tried before locales. The name "unknown" is therefore accepted and returns Unknown,
// whereas a locale that merely resolves to Unknown, such as "C", is refused with a warning.
std::optional<SystemLanguage> ParseLanguageSetting(std::string_view value) {
    const std::string wanted = Lowered(value);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (Lowered(kNames[i]) == wanted) return static_cast<SystemLanguage>(i);
    if (const auto language = Parse(value); language && *language != L::Unknown) return language;
    Debug::LogWarning(Str("--language '", value, "' is neither a language name nor a known locale; ignored"));
    return std::nullopt;
}

}  // namespace Engine
