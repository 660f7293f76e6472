/*
 * Picks the store behind StoreService from settings.enabled alone.
 */
#include "services/store/LocalStore.h"

#include <utility>

#include "services/store/TestStore.h"
#include "services/store/UnavailableStore.h"

namespace services::store {

std::unique_ptr<StoreService> MakeLocalStore(std::unique_ptr<TestStorePresenter> presenter,
                                             TestStoreSettings settings) {
    // With the test store off, the presenter goes unused and is destroyed with the arguments.
    if (!settings.enabled) {
        return std::make_unique<UnavailableStore>();
    }
    return std::make_unique<TestStore>(std::move(presenter), std::move(settings));
}

}  // namespace services::store
