/*
 * A label shows only while both it and its object are on.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/GameObject.h"

namespace engine {

bool TextLabel::visible() const {
    return enabled_ && gameObject().activeInHierarchy();
}

}  // namespace engine
