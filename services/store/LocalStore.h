#pragma once

#include <memory>

#include "services/store/StoreService.h"
#include "services/store/TestStorePresenter.h"
#include "services/store/TestStoreSettings.h"

namespace services::store {

// The store a desktop build sells through: the test store with `presenter` for its dialog
// when the settings switch it on, otherwise a store that never becomes ready.
std::unique_ptr<StoreService> MakeLocalStore(
    std::unique_ptr<TestStorePresenter> presenter,
    TestStoreSettings settings = TestStoreSettings::FromBuild());

}  // namespace services::store
