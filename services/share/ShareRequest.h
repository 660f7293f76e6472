#pragma once

#include <string>

namespace services::share {

// What the share sheet offers: the text itself, the sheet's title and the subject that mail
// and similar targets use.
struct ShareRequest {
    std::string text;
    std::string title;
    std::string subject;
};

}  // namespace services::share
