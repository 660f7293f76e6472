#pragma once

#include <vector>

#include "services/share/ShareSheet.h"

namespace services::share {

// Keeps every request for tests and answers what the test set.
class RecordingShareSheet final : public ShareSheet {
public:
    bool Share(const ShareRequest& request) override {
        requests.push_back(request);
        return result;
    }

    std::vector<ShareRequest> requests;
    bool result = true;
};

}  // namespace services::share
