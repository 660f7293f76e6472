/*
 * Settles at construction which platform and language the program reports, both read from
 * environment variables, and passes links and clipboard access to replaceable objects. Recording
 * versions stand in at first and whenever a setter is given null, so the opener and clipboard
 * pointers stay non-null between calls. A link has to pass IsOpenableUrl before the opener sees
 * it. Platform and language names are looked up in two tables without regard to ASCII case.
 */
#include "engine/platform/Application.h"

#include <array>
#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Only A to Z change, whatever the C locale; bytes of UTF-8 sequences pass through as they are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

struct PlatformName {
    std::string_view name;
    RuntimePlatform platform;
};

constexpr std::array<PlatformName, 8> kPlatforms = {{
    {"Android", RuntimePlatform::Android},
    {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
    {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
    {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
    {"OSXPlayer", RuntimePlatform::OSXPlayer},
    {"LinuxEditor", RuntimePlatform::LinuxEditor},
    {"WindowsEditor", RuntimePlatform::WindowsEditor},
    {"OSXEditor", RuntimePlatform::OSXEditor},
}};

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// Keys are bare language codes, because LanguageFromLocale cuts off the region first: "pt_BR" and
// "pt_PT" both find "pt".
constexpr std::array<LanguageCode, 16> kLanguages = {{
    {"en", SystemLanguage::English},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"pl", SystemLanguage::Polish},
    {"ru", SystemLanguage::Russian},
    {"es", SystemLanguage::Spanish},
    {"it", SystemLanguage::Italian},
    {"pt", SystemLanguage::Portuguese},
    {"nl", SystemLanguage::Dutch},
    {"cs", SystemLanguage::Czech},
    {"uk", SystemLanguage::Ukrainian},
    {"tr", SystemLanguage::Turkish},
    {"sv", SystemLanguage::Swedish},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"zh", SystemLanguage::Chinese},
}};

}  // namespace

Application::Application()
    : language_(LanguageFromEnvironment()),
      opener_(std::make_unique<RecordingUrlOpener>()),
      clipboard_(std::make_unique<RecordingClipboard>()) {
    // An empty variable counts as unset. An unknown name leaves platform_ at its initial value and
    // only logs a warning.
    if (const char* setting = std::getenv("QUILLMERE_PLATFORM");
        setting != nullptr && *setting != '\0') {
        if (const auto platform = PlatformFromName(setting)) {
            platform_ = *platform;
        } else {
            Log::Warning(std::string("QUILLMERE_PLATFORM=") + setting +
                         " is no platform we know; running as Android");
        }
    }
}

bool Application::IsMobile() const {
    return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhonePlayer;
}

bool Application::IsEditor() const {
    return platform_ == RuntimePlatform::LinuxEditor ||
           platform_ == RuntimePlatform::WindowsEditor || platform_ == RuntimePlatform::OSXEditor;
}

std::string_view Application::version() {
    return QUILLMERE_VERSION;
}

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.starts_with('-')) {
        return false;
    }
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without the cast.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    for (const std::string_view scheme : {"http://", "https://", "market://", "mailto:"}) {
        if (StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

// False means either that the link was refused here or that the opener itself returned false.
bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open the link \"" + std::string(url) + "\"");
        return false;
    }
    return opener_->Open(std::string(url));
}

void Application::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    opener_ = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

// Null once an opener of another type is installed. The object still belongs to the application,
// so the pointer dangles after the next SetUrlOpener.
RecordingUrlOpener* Application::recordedUrls() {
    return dynamic_cast<RecordingUrlOpener*>(opener_.get());
}

std::unique_ptr<Clipboard> Application::SetClipboard(std::unique_ptr<Clipboard> clipboard) {
    // Moved out first, because assigning to clipboard_ would destroy the old object. The caller
    // now owns it and can put it back later.
    std::unique_ptr<Clipboard> previous = std::move(clipboard_);
    clipboard_ = clipboard ? std::move(clipboard) : std::make_unique<RecordingClipboard>();
    return previous;
}

RecordingClipboard* Application::recordedClipboard() {
    return dynamic_cast<RecordingClipboard*>(clipboard_.get());
}

std::optional<RuntimePlatform> Application::PlatformFromName(std::string_view name) {
    for (const PlatformName& entry : kPlatforms) {
        if (EqualsIgnoringCase(name, entry.name)) {
            return entry.platform;
        }
    }
    return std::nullopt;
}

// Cuts the locale at the first separator and looks up what is left: "de_DE.UTF-8" becomes "de",
// which is German. Without a separator the whole text is the code. "C.UTF-8" becomes "C", which is
// not in the table and gives Unknown, as does an empty locale.
SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    const size_t end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    for (const LanguageCode& entry : kLanguages) {
        if (EqualsIgnoringCase(code, entry.code)) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

// The first variable that is set and not empty decides, even if its language is unknown: with
// LC_ALL=C and LANG=fr_FR the result is Unknown, not French.
SystemLanguage Application::LanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return LanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine
