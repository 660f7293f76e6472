/*
 * Hands the label on its own object to the localization manager once, at creation; without a label
 * or a manager the text stays as it is.
 */
#include "app/TextLoaclizator.h"

#include "app/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"

void TextLoaclizator::Created() {
    engine::TextLabel* label = GetComponent<engine::TextLabel>();
    const LocalizationManager* texts = LocalizationManager::instance();
    if (label == nullptr || texts == nullptr) {
        return;
    }
    if (useTag) {
        texts->LocalizeLabel(*label, tag);
    } else {
        texts->LocalizeLabel(*label);
    }
}
