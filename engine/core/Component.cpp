/*
 * Defined here because the body needs GameObject complete, while the header only declares it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

}  // namespace engine
