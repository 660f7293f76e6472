#pragma once

#include <string_view>

namespace engine::nrbf {

// True for well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF. .NET
// refuses a class or member name that does not decode, so one flipped bit in a name is a
// damaged file, not a member of another name.
bool IsValidUtf8(std::string_view text);

}  // namespace engine::nrbf
