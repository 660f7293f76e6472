/*
 * Gives each part that still exists one of its four anchor presets: landscape adds 2 and a mission
 * adds 1, so a wide screen with a mission reads index 3.
 */
#include "level/windows/LevelSummaryLayout.h"

#include "engine/ui/RectTransform.h"

void LevelSummaryLayout::Apply(bool landscape, bool mission) const {
    const size_t index = (landscape ? 2u : 0u) + (mission ? 1u : 0u);
    for (const Part& part : parts) {
        if (engine::ui::RectTransform* rect = part.rect.get()) {
            rect->SetAnchors(part.anchors[index].min, part.anchors[index].max);
        }
    }
}
