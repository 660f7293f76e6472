#pragma once

#include <string>
#include <string_view>

// Replaces every `from` in `text` by `to`, left to right; text put in is not searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
