#include "Engine/Platform/Application.h"
#include "Engine/Platform/Spawn.h"
#ifdef __EMSCRIPTEN__
#include "Engine/Platform/Web/BrowserTab.h"
#endif

#include <vector>

#include <limits.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "Engine/Core/Log.h"

namespace Engine {
namespace {

// A function-level static is built on first use, so it is ready even when another file's static
// initialiser asks for it.
std::optional<SystemLanguage>& LanguageOverride() {
    static std::optional<SystemLanguage> language;
    return language;
}

constexpr const char* kDefaultIdentifier = "com.mirt.salon";

std::string& IdentifierStorage() {
    static std::string id = kDefaultIdentifier;
    return id;
}

std::atomic<bool> g_quitRequested{false};
std::string g_quitError;

// ASCII only and independent of the locale, which is enough for URL schemes and the placeholder
// names.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // The last position is inclusive, hence the + 1: for " ab\n" first is 1 and last is 2, giving
    // a length of 2. The search for the last character cannot fail, because a first one was found.
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

// Firmware that never had its DMI strings filled in reports one of these.
bool IsPlaceholderModel(std::string_view model) {
    for (std::string_view placeholder :
         {"To Be Filled By O.E.M.", "System Product Name", "Default string", "Not Applicable"})
        if (EqualsIgnoringCase(model, placeholder)) return true;
    return false;
}

// Control bytes would let a refused URL forge log lines.
std::string Printable(std::string_view text) {
    // The cast below matters where char is signed: bytes from 0x80 up would be negative, count as
    // control bytes and turn UTF-8 text into question marks.
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Empty when the URL may be opened, else why not.
std::string RefusalReason(std::string_view url) {
    // The order matters: the character check covers the whole string first, so the later steps,
    // and the logging of an accepted URL, meet no spaces or control bytes.
    if (url.empty()) return "empty url";
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return "url contains spaces or control characters";

    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "url has no scheme";
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += Lower(c);
    const std::string_view rest = url.substr(colon + 1);

    if (scheme == "http" || scheme == "https") {
        if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest.find_first_of("/?#", 2) == 2)
            return "web url has no host";
        return {};
    }
    if (scheme == "mailto" || scheme == "market") {
        if (rest.empty()) return scheme + " url is empty";
        return {};
    }
    return "scheme '" + scheme + "' is not allowed";
}

void AppendToUrlLog(const char* file, const std::string& url) {
    std::ofstream out(file, std::ios::app);
    out << url << '\n';
    // A failed open already puts the stream in its fail state and the write keeps it there, so
    // this one check reports it too.
    if (!out) Debug::LogWarning(Str("open url: cannot append to SALON_URL_LOG file '", file, "'"));
}

// The URL goes to the opener as its own argument, never through a shell, so nothing in it is interpreted.
// It starts with a letter (its scheme), so the opener cannot take it for an option either.
void LaunchOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
    if (!OpenInBrowserTab(url)) Debug::LogWarning("open url: the browser did not open a tab");
#else
    if (int error = SpawnDetached({"xdg-open", url}))
        Debug::LogWarning(Str("open url: cannot start xdg-open: ", std::strerror(error)));
#endif
}

}  // namespace

SystemLanguage Application::systemLanguage() {
    // The override is looked at first, so detection does not run while one is set. Detection runs
    // once at most; clearing the override brings back that same answer.
    if (const auto& forced = LanguageOverride()) return *forced;
    static const SystemLanguage detected = DetectSystemLanguage();
    return detected;
}

void Application::SetSystemLanguageOverride(SystemLanguage language) {
    LanguageOverride() = language;
}
void Application::ClearSystemLanguageOverride() {
    LanguageOverride().reset();
}

std::string Application::identifier() {
    return IdentifierStorage();
}

void Application::SetIdentifier(const std::string& id) {
    if (id.empty()) {
        Debug::LogWarning(Str("empty application identifier refused; keeping ", IdentifierStorage()));
        return;
    }
    IdentifierStorage() = id;
}

std::string Application::deviceName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte short, so a truncated name still ends in the zero.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        Debug::LogWarning(Str("gethostname failed (", std::strerror(errno), "); device name 'localhost'"));
        return "localhost";
    }
    return name;
}

std::string Application::deviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string line;
    // If the file is missing or unreadable, `line` stays empty and the generic name below is
    // returned, without a warning.
    std::getline(in, line);
    std::string model = Trimmed(line);
    if (model.empty() || IsPlaceholderModel(model)) return "Linux PC";
    return model;
}

std::string Application::operatingSystem() {
    utsname info{};
    if (uname(&info) != 0) {
        Debug::LogWarning(Str("uname failed (", std::strerror(errno), "); operating system 'Linux'"));
        return "Linux";
    }
    // "6.1.0-18-amd64" -> "6.1.0": the distribution's build suffix says nothing the caller uses.
    const std::string_view release = info.release;
    // When the release is all digits and dots the search finds nothing, and substr then takes the
    // whole text. A release that starts with another character gives an empty version, and the
    // full release string is used instead.
    std::string_view version = release.substr(0, release.find_first_not_of("0123456789."));
    if (version.empty()) version = release;
    return Str(info.sysname, " ", version, " ", info.machine);
}

bool Application::isIPhone() {
    return false;
}
const char* Application::platformName() {
    return "Linux";
}

void Application::OpenURL(const std::string& url) {
    if (const std::string reason = RefusalReason(url); !reason.empty()) {
        Debug::LogWarning(Str("open url refused (", reason, "): ", Printable(url)));
        return;
    }
    // Logged as it stands, unlike the refused URL above, because control characters have been
    // ruled out by now.
    Debug::Log(Str("open url: ", url));
    // A non-empty SALON_URL_LOG replaces the opener altogether: no browser starts, even when the
    // append fails.
    if (const char* log = std::getenv("SALON_URL_LOG"); log != nullptr && *log != '\0') {
        AppendToUrlLog(log, url);
        return;
    }
    LaunchOpener(url);
}

void Application::Quit() {
    g_quitRequested = true;
}
bool Application::quitRequested() {
    return g_quitRequested;
}
void Application::ResetQuit() {
    g_quitRequested = false;
}
void Application::QuitWithError(const std::string& reason) {
    Debug::LogError(reason);
    if (g_quitError.empty()) g_quitError = reason.empty() ? "the run cannot go on" : reason;
    g_quitRequested = true;
}
const std::string& Application::quitError() {
    return g_quitError;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond == -1 || framesPerSecond > 0) {
        targetFrameRate = framesPerSecond;
        return;
    }
    Debug::LogWarning(
        Str("target frame rate ", framesPerSecond, " refused; using the platform default (-1)"));
    // A refused value such as 0 does not keep the earlier rate; it resets it to the default.
    targetFrameRate = -1;
}

void Application::SetSleepTimeout(int timeout) {
    if (timeout == SleepTimeout::NeverSleep || timeout == SleepTimeout::SystemSetting || timeout > 0) {
        sleepTimeout = timeout;
        return;
    }
    Debug::LogWarning(Str("sleep timeout ", timeout, " refused; using the system setting (-2)"));
    sleepTimeout = SleepTimeout::SystemSetting;
}

bool Application::screenKeptAwake() {
    return sleepTimeout == SleepTimeout::NeverSleep;
}

std::filesystem::path Application::DefaultDataDir() {
    // An empty variable counts as unset and is passed over without a warning, unlike a relative
    // path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "salon";
        // The XDG base directory rules say relative values are to be ignored.
        Debug::LogWarning(Str("XDG_DATA_HOME '", xdg, "' is not absolute; ignored"));
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        const std::filesystem::path base(home);
        if (base.is_absolute()) return base / ".local" / "share" / "salon";
        Debug::LogWarning(Str("HOME '", home, "' is not absolute; ignored"));
    }
    Debug::LogWarning("no usable XDG_DATA_HOME or HOME; keeping data in ./salon-data");
    // A relative path, so where the data lands depends on the working directory of the process.
    return "./salon-data";
}

namespace {
std::filesystem::path g_persistentDataPath;
std::vector<std::function<void(bool)>> g_pauseListeners;
// Starts as not paused, so a first NotifyPause(false) reaches no listener.
bool g_paused = false;
}  // namespace

void Application::AddPauseListener(std::function<void(bool isPause)> listener) {
    // An empty std::function is dropped here because calling it in NotifyPause would throw.
    if (listener) g_pauseListeners.push_back(std::move(listener));
}

void Application::NotifyPause(bool isPause) {
    if (isPause == g_paused) return;
    // Set before the calls, so a listener that asks isPaused() already gets the new state.
    // Listeners run in the order they were added.
    g_paused = isPause;
    for (auto& listener : g_pauseListeners)
        listener(isPause);
}

bool Application::isPaused() {
    return g_paused;
}

std::filesystem::path Application::persistentDataPath() {
    // The default is worked out again on each call until a path is set, so its warnings can
    // repeat; setting an empty path returns to it.
    return g_persistentDataPath.empty() ? DefaultDataDir() : g_persistentDataPath;
}

void Application::SetPersistentDataPath(const std::filesystem::path& dir) {
    g_persistentDataPath = dir;
}

void Application::ResetState() {
    g_quitRequested = false;
    g_quitError.clear();
    LanguageOverride().reset();
    IdentifierStorage() = kDefaultIdentifier;
    targetFrameRate = -1;
    sleepTimeout = SleepTimeout::SystemSetting;
    g_persistentDataPath.clear();
    g_pauseListeners.clear();
    g_paused = false;
}

}  // namespace Engine
