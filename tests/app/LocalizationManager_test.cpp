/*
 * Checks how game texts are chosen: which file a language reads, how its lines become dictionary
 * entries, and what a lookup returns when an entry or the whole file is missing. Tests write small
 * language files into temporary resources, create the manager, set its language and load the texts
 * again. Later tests follow the texts into the scene, where labels are translated as they are made
 * and a listing shows where each one sits. The manager is reached through a shared instance that
 * outlives a change of scene, so the first one made in a test stays in use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LocalizationManager.h"
#include "app/TextLoaclizator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/TextLabel.h"
#include "tests/app/TempResources.h"

namespace {

using engine::SystemLanguage;

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() { engine::Log::SetStderrEnabled(false); }
    // The switch is static and so shared by the whole process; left off, it would also silence the
    // tests that run afterwards.
    ~LocalizationTest() override { engine::Log::SetStderrEnabled(true); }

    engine::Engine& engine() { return runner.engine(); }
    LocalizationManager* Create() {
        return LocalizationManager::CreateObject(engine())->GetComponent<LocalizationManager>();
    }
    // A manager that reads the file of `language`, as a translated build does.
    LocalizationManager* CreateIn(const std::string& language) {
        LocalizationManager* texts = Create();
        // A new manager starts in English whatever the device speaks, so the language is set by
        // hand and the file read in a second load.
        texts->language = language;
        texts->LoadTexts();
        return texts;
    }

    engine::TempDataFolder dataFolder;  // warnings go to a log file there
    testing_support::TempResources resources;
    engine::HeadlessRunner runner;
};

// The mapping turns German into "de", yet a manager made on a German device, with a German file at
// hand, stays in English with an empty dictionary.
TEST_F(LocalizationTest, SystemLanguagesMapToTheirFilesButEveryDeviceShowsEnglish) {
    const std::pair<SystemLanguage, const char*> codes[] = {
        {SystemLanguage::French, "fr"},  {SystemLanguage::German, "de"},
        {SystemLanguage::Polish, "pl"},  {SystemLanguage::Russian, "ru"},
        {SystemLanguage::English, "en"}, {SystemLanguage::Spanish, "en"},
        {SystemLanguage::Unknown, "en"},
    };
    for (const auto& [language, code] : codes) {
        EXPECT_EQ(LocalizationManager::LanguageCode(language), code);
    }

    resources.Write("Localization/game_de.txt", "Play;Spielen\n");
    engine().application().SetSystemLanguage(SystemLanguage::German);
    const LocalizationManager* texts = Create();
    EXPECT_EQ(texts->language, "en");
    EXPECT_TRUE(texts->IsNativeLanguage());
    EXPECT_TRUE(texts->dictionary.empty());
    EXPECT_EQ(texts->LocalizeString("Play"), "Play");
    // In the native language the tag is passed over and the second argument, the English text, is
    // the result.
    EXPECT_EQ(texts->LocalizeString("PLAY_TAG", "Play"), "Play");
}

// A line is a key, a semicolon and a text. Whatever follows a second semicolon is dropped, <BR>
// becomes a line feed, a carriage return at the end is removed, and the last line needs no line
// feed. An empty text is a valid translation and is returned as such, while a key that was not
// stored comes back unchanged.
TEST_F(LocalizationTest, ALanguageFileIsReadLineByLine) {
    resources.Write("Localization/game_de.txt",
                    "Play;Spielen\n"
                    "GREETING;Hello<BR>World;a note\n"
                    "Windows;Fenster\r\n"
                    "No separator\n"
                    ";no key\n"
                    "\n"
                    "Empty;\n"
                    "Twice;first\n"
                    "Twice;second\n"
                    "Last;no line feed");
    const LocalizationManager* texts = CreateIn("de");
    ASSERT_FALSE(texts->IsNativeLanguage());
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"Play", "Spielen"},    {"GREETING", "Hello\nWorld"},
        {"Windows", "Fenster"}, {"Empty", ""},
        {"Twice", "first"},     {"Last", "no line feed"},
        {"Unknown", "Unknown"}, {"No separator", "No separator"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts->LocalizeString(c.key), c.text) << c.key;
    }
    // Six of the ten lines are stored: Play, GREETING, Windows, Empty, Twice and Last. The line
    // without a separator, the one without a key, the blank one and the second Twice add nothing.
    EXPECT_EQ(texts->dictionary.size(), 6u);
    EXPECT_EQ(texts->LocalizeString("GREETING", "Hi"), "Hello\nWorld");
    // Once a language file is loaded, the English argument no longer serves as a fallback: an
    // unknown tag is shown itself, not "Hi".
    EXPECT_EQ(texts->LocalizeString("NO_SUCH_TAG", "Hi"), "NO_SUCH_TAG");
}

TEST_F(LocalizationTest, AMissingFileMeansTheBuiltInEnglishTexts) {
    // No French file is written, so the load falls back to native mode although "fr" was asked
    // for.
    const LocalizationManager* texts = CreateIn("fr");
    EXPECT_TRUE(texts->IsNativeLanguage());
    EXPECT_EQ(texts->LocalizeString("Play"), "Play");
    EXPECT_EQ(texts->LocalizeString("PLAY_TAG", "Play"), "Play");
}

// Three letters change: ń becomes n, Ź becomes Z and Ł becomes L, while ó, ł and ź are kept. The
// literals are split before each d because a hex escape takes in all hex digits that follow it,
// and d is one.
TEST_F(LocalizationTest, PolishTextsLoseTheLettersTheFontsLack) {
    resources.Write("Localization/game_pl.txt",
                    "Key;Kon\xC5\x84 \xC5\xB9r\xC3\xB3"
                    "d\xC5\x82o \xC5\x81\xC3\xB3"
                    "d\xC5\xBA\n");
    EXPECT_EQ(CreateIn("pl")->LocalizeString("Key"),
              "Konn Zr\xC3\xB3"
              "d\xC5\x82o L\xC3\xB3"
              "d\xC5\xBA");
}

TEST_F(LocalizationTest, FirstCopyWinsAndLivesAcrossScenes) {
    engine().scenes().Register("Map", [](engine::Engine&) {});
    LocalizationManager* first = Create();
    Create();
    engine().scenes().LoadScene("Map");
    runner.Step();
    EXPECT_EQ(LocalizationManager::instance(), first);
    // One root object is left of the two created: the second copy is gone, and the first has come
    // through the change of scene.
    EXPECT_EQ(engine().RootObjects().size(), 1u);
}

TEST_F(LocalizationTest, LabelsTakeTheirTranslationWhenMade) {
    resources.Write("Localization/game_de.txt", "Play;Spielen\nSHOP_TITLE;Laden\n");
    struct Case {
        const char* language;
        bool useTag;
        const char* text;  // after localising
    };
    // Without useTag the label's own text "Play" is the key; with it the key is SHOP_TITLE. In
    // English both ways leave the label as it was.
    const Case cases[] = {
        {"de", false, "Spielen"},
        {"de", true, "Laden"},
        {"en", false, "Play"},
        {"en", true, "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.useTag ? " tag" : ""));
        // The manager made for the first case serves the others too, since a second copy would not
        // replace it; only its language and texts are changed.
        LocalizationManager* texts = LocalizationManager::instance();
        if (texts == nullptr) {
            texts = Create();
        }
        texts->language = c.language;
        texts->LoadTexts();

        engine::TextLabel* label = nullptr;
        {
            engine::Engine::BuildScope scope(engine());
            engine::GameObject* object = engine().CreateObject("button");
            label = object->AddComponent<engine::TextLabel>();
            label->SetText("Play");
            auto* localizator = object->AddComponent<TextLoaclizator>();
            localizator->useTag = c.useTag;
            localizator->tag = "SHOP_TITLE";
        }  // created here, with its fields set
        EXPECT_EQ(label->text(), c.text);
    }
    // Without a label there is nothing to do.
    engine().CreateObject("no label")->AddComponent<TextLoaclizator>();
}

TEST_F(LocalizationTest, TheSceneTextListShowsWhereEachLabelSits) {
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink(
        [&lines](engine::Log::Level, std::string_view text) { lines.emplace_back(text); });
    engine::GameObject* canvas = engine().CreateObject("Canvas");
    engine::GameObject* panel = engine().CreateObject("Panel", &canvas->transform());
    engine()
        .CreateObject("Title", &panel->transform())
        ->AddComponent<engine::TextLabel>()
        ->SetText("Hello");
    engine().CreateObject("Score")->AddComponent<engine::TextLabel>()->SetText("7");
    Create()->FindAllTextsInScene();
    // The sink writes into the local vector, so it has to be removed before the test returns.
    engine::Log::RemoveSink(sink);

    ASSERT_EQ(lines.size(), 2u);
    // Five objects are the four made above and the text manager's own.
    EXPECT_EQ(lines[0], "Loaded objects: 5");
    // A label's line holds its text, its own name and then its ancestors from the root down, so
    // Canvas comes before Panel. A label without a parent gets the word NOPARRENT instead.
    EXPECT_EQ(lines[1], "Hello;Title;Canvas;Panel;\n7;Score;NOPARRENT\n");
}

}  // namespace
