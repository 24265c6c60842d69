#include "SDK/Views/Locales.h"

#include <charconv>
#include <string_view>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextLanguage.h"

namespace Mirt::SDK::UI {
using Engine::Debug;
using Engine::Str;

namespace {

// Keeps empty pieces: "a", tab, tab, "b" gives "a", "" and "b". Even an empty text gives one empty
// piece, so callers may read the first piece unchecked.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// The whole text must be a decimal number.
bool ParseId(std::string_view text, int& id) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Checking the end rejects "10x", where parsing stops at the x; a number too large for int
    // fails through the error.
    return error == std::errc() && end == text.data() + text.size();
}

// Rows of the table, empty pieces kept; empty when the table is missing.
std::vector<std::string> ReadRows() {
    auto* table = Engine::Resources::Load<Engine::TextAsset>(Locales::_TABLE_PATH);
    if (!table) {
        Debug::LogError(Str("Locales: no table \"", Locales::_TABLE_PATH, "\"; every text shows its key"));
        return {};
    }
    std::vector<std::string> rows = Split(table->text(), "\r\n");
    if (rows.size() == 1 && rows[0].find('\n') != std::string::npos) {
        // Rows ended with a bare line feed: read them anyway rather than losing every text.
        Debug::LogWarning(
            Str("Locales: \"", Locales::_TABLE_PATH, "\" has no CR LF row ends; reading LF rows"));
        // The pieces are copied into a new list before the old rows are replaced, so reading from
        // rows[0] is sound here.
        rows = Split(rows[0], "\n");
    }
    return rows;
}

// The language id of each table column from 2 on; -1 for a column whose header is no number.
std::vector<int> HeaderIds(const std::vector<std::string>& rows) {
    std::vector<int> ids;
    if (rows.empty()) return ids;
    std::vector<std::string> header = Split(rows[0], "\t");
    for (size_t c = 2; c < header.size(); ++c) {
        int id = -1;
        if (!ParseId(header[c], id)) {
            Debug::LogWarning(Str("Locales: header column ", c, " \"", header[c], "\" is no language id"));
            // A header such as "7x" leaves 7 in id although it is refused, so the value is reset.
            // The entry is still added, to keep list positions in step with columns.
            id = -1;
        }
        ids.push_back(id);
    }
    return ids;
}

std::string SpriteName(const Engine::Sprite* sprite) {
    const std::string& path = sprite->path();
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Locales::Create() {
    if (mi_this) return;
    auto* store = new Locales();
    mi_this = store;
    store->Build();
}

void Locales::Build() {
    int candidate = -1;
    if (Engine::PlayerPrefs::HasKey(mk_language)) {
        candidate = Engine::PlayerPrefs::GetInt(mk_language, -1);
        if (candidate < 0)
            Debug::LogWarning(Str("Locales: the saved \"", mk_language, "\" is no language id"));
    }
    // No usable saved choice: fall back to the system language, or English when that is unknown.
    if (candidate < 0) {
        candidate = static_cast<int>(Engine::Application::systemLanguage());
        if (candidate == _UNKNOWN) candidate = _ENGLISH;
    }

    std::vector<int> ids = HeaderIds(ReadRows());
    for (Engine::Sprite* flag : Engine::Resources::LoadAll<Engine::Sprite>(_FLAGS_FOLDER)) {
        std::string name = SpriteName(flag);
        int id = -1;
        // "10_x" gives id 10. Without an underscore the whole name has to be the number.
        if (!ParseId(std::string_view(name).substr(0, name.find('_')), id)) {
            Debug::LogWarning(Str("Locales: flag \"", name, "\" does not start with a language id; skipped"));
            continue;
        }
        if (Find(id)) continue;  // the first flag of an id wins
        for (size_t j = 0; j < ids.size(); ++j)
            if (ids[j] == id) {
                // The id list starts at table column 2, so position 3 in it means column 5.
                md_languagesAvailable.emplace_back(id, LocaleExtra(static_cast<int>(j) + 2, flag));
                break;
            }
    }

    const int selected = Find(candidate) ? candidate : _ENGLISH;
    if (!Find(selected))
        Debug::LogWarning(
            "Locales: neither the chosen language nor English is available; texts show their keys");
    // Overwrites a saved id that is not available, even if English is missing too and the call
    // below changes nothing.
    Engine::PlayerPrefs::SetInt(mk_language, selected);
    SetLanguageActive(selected);
}

const LocaleExtra* Locales::Find(int languageID) const {
    for (const auto& [id, extra] : md_languagesAvailable)
        if (id == languageID) return &extra;
    return nullptr;
}

int Locales::SetLanguageActive(int languageIDSelected) {
    const LocaleExtra* extra = Find(languageIDSelected);
    if (!extra) return GetLanguage();
    md_locale.clear();
    FillLocale(extra->languageIndex(), ReadRows());
    // Ids are SystemLanguage numbers; the text's glyph shapes follow the chosen language.
    Engine::TextLanguage::Set(static_cast<Engine::SystemLanguage>(languageIDSelected));
    Engine::PlayerPrefs::SetInt(mk_language, languageIDSelected);
    Engine::PlayerPrefs::Save();
    return languageIDSelected;
}

void Locales::FillLocale(int column, const std::vector<std::string>& rows) {
    std::string category;
    // Row 0 is the header. A filled first cell opens a category; rows with an empty first cell are
    // its keys. After "menu.", a row of "", "play", "Go" read for column 2 stores "Go" under
    // "menu.play".
    for (size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string> cells = Split(rows[r], "\t");
        if (!cells[0].empty()) {
            category = cells[0];
            continue;
        }
        // The size test comes first: columns start at 2, so passing it means cells[1] exists. A
        // blank row has a single empty cell and is skipped here.
        if (cells.size() <= static_cast<size_t>(column) || cells[1].empty()) {
            Debug::LogWarning(
                Str("Locales: table row ", r, " has no key or no text for column ", column, "; skipped"));
            continue;
        }
        if (!md_locale.emplace(category + cells[1], cells[column]).second)
            Debug::LogWarning(
                Str("Locales: key \"", category, cells[1], "\" occurs twice; the first one stays"));
    }
}

int Locales::GetLanguage() {
    return Engine::PlayerPrefs::GetInt(mk_language, _ENGLISH);
}

std::string Locales::GetLocale(const std::string& key) {
    auto it = md_locale.find(key);
    return it == md_locale.end() ? key : it->second;
}

Engine::Sprite* Locales::GetLanguageFlag(int languageID) {
    const LocaleExtra* extra = Find(languageID);
    return extra ? extra->flag() : nullptr;
}

}  // namespace Mirt::SDK::UI
