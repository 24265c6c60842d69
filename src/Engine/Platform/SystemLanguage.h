#pragma once
// The device's language, numbered exactly as Unity's SystemLanguage so stored values and data files agree.
// Nothing usable in the environment is Unknown (43); --language overrides the detected language.
#include <optional>
#include <string_view>

namespace Engine {

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    Unknown = 43,
};

// Maps a POSIX ("pt_BR.UTF-8", "sr_RS@latin") or BCP-47 ("zh-Hant-TW") locale to a language.
// "C", "POSIX", "" and unsupported languages answer Unknown; malformed strings also log a warning.
SystemLanguage LanguageFromLocale(std::string_view locale);

// Reads LC_ALL, LC_MESSAGES, LANG, then the first entry of LANGUAGE; empty, "C" and "POSIX" fall through.
SystemLanguage DetectSystemLanguage();

// The enumerator's name ("ChineseSimplified"); out-of-range values answer "Unknown".
std::string_view LanguageName(SystemLanguage language);

// A --language value: an enumerator name (any case) or a locale code. Anything else logs a warning and
// answers nullopt.
std::optional<SystemLanguage> ParseLanguageSetting(std::string_view value);

}  // namespace Engine
