/*
 * Chooses a language when the single instance is created, fills the dictionary from that
 * language's file and answers text lookups from it. The native flag decides the path: while it is
 * set, the Localize methods bypass the dictionary, and otherwise they go through GetLocalization,
 * which falls back to the key. A separate developer listing walks the loaded objects and logs
 * their labels.
 */
#include "app/LocalizationManager.h"

#include <utility>
#include <vector>

#include "app/LocalizationFile.h"
#include "app/TextReplace.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/platform/Log.h"
#include "engine/render/TextLabel.h"

namespace {

// Letters the game's fonts lack, spelled without their marks.
void ReplaceMissingPolishLetters(std::string& text) {
    ReplaceAll(text, "\xC5\x84", "n");  // ń
    ReplaceAll(text, "\xC5\xB9", "Z");  // Ź
    ReplaceAll(text, "\xC5\x81", "L");  // Ł
}

// Walks the object tree depth first. `path` holds the ancestors from the root down to the parent,
// so a label "Play" on an object "Text" under the root "Menu" gives "Play;Text;Menu;", while a
// label on a root object ends in NOPARRENT.
void ListTexts(const engine::GameObject& object, std::vector<const engine::GameObject*>& path,
               std::string& lines) {
    for (const engine::TextLabel* label : object.GetComponents<engine::TextLabel>()) {
        lines += label->text() + ";" + object.name() + ";";
        if (path.empty()) {
            lines += "NOPARRENT";
        }
        for (const engine::GameObject* ancestor : path) {
            lines += ancestor->name() + ";";
        }
        lines += "\n";
    }
    // Pushed only after the object's own labels are written, so that it is not listed as its own
    // ancestor; the pop below restores the path for its siblings.
    path.push_back(&object);
    for (const engine::Transform* child : object.transform().children()) {
        ListTexts(child->gameObject(), path, lines);
    }
    path.pop_back();
}

}  // namespace

LocalizationManager* LocalizationManager::instance() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->SingleInstance<LocalizationManager>() : nullptr;
}

engine::GameObject* LocalizationManager::CreateObject(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("LocalizationManager");
    object->AddComponent<LocalizationManager>();
    return object;
}

void LocalizationManager::Created() {
    // A rejected copy returns before any file is read. For the kept one the order matters:
    // LoadTexts reads the language that ChooseLanguage sets.
    if (!engine().KeepSingleInstance(this)) {
        return;
    }
    ChooseLanguage();
    LoadTexts();
}

std::string LocalizationManager::LanguageCode(engine::SystemLanguage systemLanguage) {
    switch (systemLanguage) {
        case engine::SystemLanguage::French:
            return "fr";
        case engine::SystemLanguage::German:
            return "de";
        case engine::SystemLanguage::Polish:
            return "pl";
        case engine::SystemLanguage::Russian:
            return "ru";
        default:
            return "en";
    }
}

void LocalizationManager::ChooseLanguage() {
    language = LanguageCode(engine().application().systemLanguage());
    // Only the English texts are finished, so every device shows them for now; the choice
    // above is what a translated build goes by.
    language = "en";
}

void LocalizationManager::LoadTexts() {
    // Both are reset first, so that loading a second language keeps neither the old entries nor
    // the old flag.
    dictionary.clear();
    nativeLanguage = false;
    if (language == "en") {
        nativeLanguage = true;
        return;
    }
    const engine::Result<std::string> file =
        engine::Resources::LoadText("Localization/game_" + language);
    if (!file) {
        // Without the file the built-in texts are shown, though `language` keeps the code that was
        // asked for.
        nativeLanguage = true;
        return;
    }
    for (auto& [key, text] : ParseLocalizationFile(*file)) {
        // Only the text is changed; the key stays as written in the file, because lookups compare
        // it unchanged.
        if (language == "pl") {
            ReplaceMissingPolishLetters(text);
        }
        // The first translation of a key stands; a repeat is a slip in the file, and
        // stopping there would lose every text after it.
        if (dictionary.contains(key)) {
            engine::Log::Warning("Localization: key repeated in game_" + language + ": " + key);
            continue;
        }
        dictionary.emplace(std::move(key), std::move(text));
    }
}

std::string LocalizationManager::GetLocalization(std::string_view text) const {
    // The map's transparent comparison takes the view directly, so a search builds no temporary
    // string.
    const auto found = dictionary.find(text);
    return found == dictionary.end() ? std::string(text) : found->second;
}

std::string LocalizationManager::LocalizeString(std::string_view text) const {
    return nativeLanguage ? std::string(text) : GetLocalization(text);
}

std::string LocalizationManager::LocalizeString(std::string_view text,
                                                std::string_view nativeText) const {
    return nativeLanguage ? std::string(nativeText) : GetLocalization(text);
}

void LocalizationManager::LocalizeLabel(engine::TextLabel& label) const {
    if (!nativeLanguage) {
        // The label's current text is the key, so once it is translated a second call looks up the
        // translation instead of the English text.
        label.SetText(GetLocalization(label.text()));
    }
}

void LocalizationManager::LocalizeLabel(engine::TextLabel& label, std::string_view tag) const {
    if (!nativeLanguage) {
        // The key does not depend on what the label shows, so this can be repeated after another
        // language is loaded; a tag without an entry is shown itself.
        label.SetText(GetLocalization(tag));
    }
}

void LocalizationManager::FindAllTextsInScene() const {
    engine::Log::Info("Loaded objects: " + std::to_string(engine().objectCount()));
    std::string lines;
    std::vector<const engine::GameObject*> path;
    for (const engine::GameObject* root : engine().RootObjects()) {
        ListTexts(*root, path, lines);
    }
    engine::Log::Info(lines);
}
