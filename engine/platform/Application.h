#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Clipboard.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    LinuxEditor,
    WindowsEditor,
    OSXEditor
};

enum class SystemLanguage {
    Unknown,
    English,
    French,
    German,
    Polish,
    Russian,
    Spanish,
    Italian,
    Portuguese,
    Dutch,
    Czech,
    Ukrainian,
    Turkish,
    Swedish,
    Japanese,
    Korean,
    Chinese
};

// Facts about the running application and the device, opening links and copying text.
//
// The platform is a setting, not a guess: $QUILLMERE_PLATFORM names one (e.g. "LinuxPlayer"),
// and without it the game behaves as its phone build does (Android). The system language
// comes from the locale (LC_ALL, else LC_MESSAGES, else LANG).
class Application {
public:
    // Reads the platform and the language from the environment.
    Application();

    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
    // A phone.
    bool IsMobile() const;
    // Running inside the development editor.
    bool IsEditor() const;
    // Anything that is not a phone: desktop players and editors.
    bool IsDesktop() const { return !IsMobile(); }

    SystemLanguage systemLanguage() const { return language_; }
    void SetSystemLanguage(SystemLanguage language) { language_ = language; }

    // The game's version, e.g. "1.0.0".
    static std::string_view version();

    // Opens a link when it is one we open (see IsOpenableUrl); false otherwise or when the
    // platform could not take it.
    bool OpenURL(std::string_view url);
    // Headless runs and tests record links; the window backend sets the desktop opener.
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
    UrlOpener& urlOpener() { return *opener_; }
    // The recording opener, when that is the one in use.
    RecordingUrlOpener* recordedUrls();

    // Where copied text goes. Headless runs and tests record it; the window backend puts
    // the desktop's clipboard in for as long as the window is open. Returns the one it replaces
    // (null puts a fresh recording clipboard in).
    std::unique_ptr<Clipboard> SetClipboard(std::unique_ptr<Clipboard> clipboard);
    Clipboard& clipboard() { return *clipboard_; }
    // The recording clipboard, when that is the one in use.
    RecordingClipboard* recordedClipboard();

    // http://, https://, market:// and mailto: links without spaces or control
    // characters; never one that starts with '-' (it would read as an option to the opener).
    static bool IsOpenableUrl(std::string_view url);
    // Enum names, case ignored.
    static std::optional<RuntimePlatform> PlatformFromName(std::string_view name);
    // "fr_FR.UTF-8" is French; "C", "POSIX" and unknown codes are Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    static SystemLanguage LanguageFromEnvironment();

private:
    RuntimePlatform platform_ = RuntimePlatform::Android;
    SystemLanguage language_ = SystemLanguage::Unknown;
    std::unique_ptr<UrlOpener> opener_;
    std::unique_ptr<Clipboard> clipboard_;
};

}  // namespace engine
