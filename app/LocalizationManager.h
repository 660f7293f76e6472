#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/platform/Application.h"

namespace engine {
class Engine;
class GameObject;
class TextLabel;
}  // namespace engine

// Turns the game's English texts into the display language. Texts are written in English in
// the code and on the scene objects; a language file ("Localization/game_" + code) maps keys,
// an English text or a tag, to translations. While the built-in English texts are shown
// (`nativeLanguage`) nothing is looked up. One lives for the whole run; later copies remove
// themselves.
class LocalizationManager : public engine::Behaviour {
public:
    // The one text manager, or null when none has been made (or it is gone).
    static LocalizationManager* instance();
    // A scene object "LocalizationManager".
    static engine::GameObject* CreateObject(engine::Engine& engine);

    // The translation stored under `text`, else `text` itself.
    std::string GetLocalization(std::string_view text) const;
    // `text` itself in the built-in language, else its translation.
    std::string LocalizeString(std::string_view text) const;
    // `nativeText` in the built-in language, else the translation stored under the tag `text`
    // (the tag itself when there is none).
    std::string LocalizeString(std::string_view text, std::string_view nativeText) const;
    bool IsNativeLanguage() const { return nativeLanguage; }

    // A label's text through its translation, with the label's own text or `tag` as the key.
    // In the built-in language the label keeps its text.
    void LocalizeLabel(engine::TextLabel& label) const;
    void LocalizeLabel(engine::TextLabel& label, std::string_view tag) const;

    // Developer aid for writing language files: logs every text label of every loaded object
    // with where it sits, one "text;object;root;...;parent;" line each.
    void FindAllTextsInScene() const;

    // The code of the language file for a system language: "fr", "de", "pl", "ru", else "en".
    static std::string LanguageCode(engine::SystemLanguage language);
    // Fills `dictionary` from the file of `language`, or chooses the built-in English texts
    // for "en" or when there is no file. Done at creation; again only when a tool or test
    // picks another language.
    void LoadTexts();

    std::string language = "en";
    bool nativeLanguage = false;
    std::map<std::string, std::string, std::less<>> dictionary;

protected:
    void Created() override;

private:
    void ChooseLanguage();
};
