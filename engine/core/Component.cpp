#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

}  // namespace engine
