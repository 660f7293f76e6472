/*
 * Exercises how Application takes its language and platform from environment variables, and how it
 * hands links and copied text to parts that can be swapped. The tests set variables with ScopedEnv
 * before making an Application, and the old value returns when the ScopedEnv goes out of scope. By
 * default links and text are recorded instead of reaching the desktop, which lets the tests read
 * back what got through. Only the last test uses the desktop opener, against a script placed on
 * PATH.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/headless/ScopedEnv.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::RuntimePlatform;
using engine::ScopedEnv;
using engine::SystemLanguage;

TEST(ApplicationTest, LanguageFromTheLocale) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The letters before the first separator decide, in upper or lower case, and must be a known
    // code in full: EN_us is English, while french matches nothing. C and POSIX name no language.
    const Case cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French}, {"de_DE", SystemLanguage::German},
        {"pl", SystemLanguage::Polish},          {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"es_ES@euro", SystemLanguage::Spanish}, {"pt_BR", SystemLanguage::Portuguese},
        {"it-IT", SystemLanguage::Italian},      {"EN_us", SystemLanguage::English},
        {"C", SystemLanguage::Unknown},          {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},      {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},      {"french", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

TEST(ApplicationTest, LocaleVariablesInTheirOrderOfPrecedence) {
    ScopedEnv all("LC_ALL", "");  // empty counts as unset
    ScopedEnv messages("LC_MESSAGES", "de_DE.UTF-8");
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Application().systemLanguage(), SystemLanguage::German);
    {
        // Leaving this block puts the empty LC_ALL back, so the last check passes over it again;
        // with LC_MESSAGES unset too, LANG is what remains.
        ScopedEnv overriding("LC_ALL", "pl_PL.UTF-8");
        EXPECT_EQ(Application().systemLanguage(), SystemLanguage::Polish);
    }
    ScopedEnv noMessages("LC_MESSAGES", std::nullopt);
    EXPECT_EQ(Application().systemLanguage(), SystemLanguage::French);
}

TEST(ApplicationTest, PlatformIsASettingThatDefaultsToThePhoneBuild) {
    engine::TempDataFolder folder;  // the warning below goes to a log file
    engine::Log::SetStderrEnabled(false);
    struct Case {
        std::optional<std::string> setting;
        RuntimePlatform platform;
        bool mobile, editor;
    };
    // Letter case does not matter (linuxplayer), and an unset or unknown name gives Android. The
    // editor counts as a desktop, but the plain player is not an editor.
    const Case cases[] = {
        {std::nullopt, RuntimePlatform::Android, true, false},
        {"IPhonePlayer", RuntimePlatform::IPhonePlayer, true, false},
        {"linuxplayer", RuntimePlatform::LinuxPlayer, false, false},
        {"LinuxEditor", RuntimePlatform::LinuxEditor, false, true},
        {"Amiga", RuntimePlatform::Android, true, false},
    };
    for (const Case& c : cases) {
        ScopedEnv setting("QUILLMERE_PLATFORM", c.setting);
        const Application application;
        EXPECT_EQ(application.platform(), c.platform) << c.setting.value_or("(unset)");
        EXPECT_EQ(application.IsMobile(), c.mobile);
        EXPECT_EQ(application.IsDesktop(), !c.mobile);
        EXPECT_EQ(application.IsEditor(), c.editor);
    }
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(Application::version(), QUILLMERE_VERSION);
}

TEST(ApplicationTest, OnlyPlainWebMailAndStoreLinksOpen) {
    engine::TempDataFolder folder;
    engine::Log::SetStderrEnabled(false);
    const char* accepted[] = {
        "https://example.com/page?a=1&b=2",
        "http://example.com",
        "HTTPS://EXAMPLE.COM",
        "market://details?id=com.tarnvale.quillmerematch3",
        "mailto:support@example.com?subject=Hello%20there",
    };
    // Besides other schemes, these cover a leading dash, which a command could read as an option,
    // an address with nothing after the slashes, spaces and control characters (0x7F among them),
    // and market: without its two slashes.
    const char* refused[] = {
        "",
        "-",
        "--help",
        "-https://example.com",
        "https://",
        "https://exa mple.com",
        "https://example.com/\n",
        "https://example.com/\x7f",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "market:details?id=x",
        "example.com",
    };
    Application application;
    for (const char* url : accepted) {
        EXPECT_TRUE(application.OpenURL(url)) << url;
    }
    for (const char* url : refused) {
        EXPECT_FALSE(application.OpenURL(url)) << url;
    }
    ASSERT_NE(application.recordedUrls(), nullptr);
    // Equal lists show two things: accepted links arrive unchanged and in order, and a refused one
    // leaves no record.
    EXPECT_EQ(application.recordedUrls()->opened(),
              std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    engine::Log::SetStderrEnabled(true);
}

// Copied text is recorded until the window puts the desktop's clipboard in; taking that
// away again brings a fresh recording one back.
TEST(ApplicationTest, CopiedTextGoesToTheClipboardInPlace) {
    class Refusing final : public engine::Clipboard {
    public:
        bool SetText(const std::string&) override { return false; }
    };
    Application application;
    ASSERT_NE(application.recordedClipboard(), nullptr);
    EXPECT_TRUE(application.clipboard().SetText("invite"));
    EXPECT_EQ(application.recordedClipboard()->texts(), std::vector<std::string>{"invite"});

    // SetClipboard gives the former clipboard back to the caller; holding on to it keeps the
    // copied text, which is still there once it is put back.
    std::unique_ptr<engine::Clipboard> recording =
        application.SetClipboard(std::make_unique<Refusing>());
    EXPECT_EQ(application.recordedClipboard(), nullptr);
    EXPECT_FALSE(application.clipboard().SetText("invite"));

    application.SetClipboard(std::move(recording));
    EXPECT_EQ(application.recordedClipboard()->texts(), std::vector<std::string>{"invite"});
    application.SetClipboard(nullptr);
    ASSERT_NE(application.recordedClipboard(), nullptr);
    EXPECT_TRUE(application.recordedClipboard()->texts().empty());
}

// The desktop opener must hand the link over as one argument, with nothing in it read by a
// shell. A stand-in xdg-open on PATH writes down the arguments it got.
TEST(ApplicationTest, DesktopOpenerPassesTheLinkAsOneArgument) {
    engine::TempDataFolder scratch;
    const fs::path bin = scratch.path() / "bin";
    const fs::path out = scratch.path() / "args.txt";
    const fs::path pwned = scratch.path() / "pwned";
    fs::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        // printf repeats its format for each argument, so the output is the count and then the
        // arguments, each closed by a bar. Writing to a .part file and renaming it means that the
        // output file appears only when complete.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << out.string() << ".part\"\n"
               << "mv \"" << out.string() << ".part\" \"" << out.string() << "\"\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // The script's folder goes first so that it is found ahead of an installed xdg-open; the
    // others are kept for mv.
    ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");

    // A shell reading this would run touch and create the pwned file, with ${IFS} expanding to the
    // gap between command and path.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + pwned.string() + ")';`id`";
    engine::DesktopUrlOpener opener;
    ASSERT_TRUE(opener.Open(url));
    // Does not count on Open waiting for the script, but allows it 500 waits of 10 ms, about 5
    // seconds. If the file never appears, the text read below is empty and the comparison fails.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream file(out);
    std::stringstream got;
    got << file.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url + "|");
    EXPECT_FALSE(fs::exists(pwned));
}

}  // namespace
