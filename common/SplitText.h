#pragma once

#include <string_view>
#include <vector>

// The pieces of `text` between each `separator`, empty ones included: "a;;b" gives "a", "" and
// "b", and an empty text gives one empty piece. The pieces look into `text`.
std::vector<std::string_view> SplitText(std::string_view text, char separator);
