#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The entries of a language file, in file order. Lines end at line feeds (a carriage return
// before one is dropped, so a file saved with Windows line ends reads the same). Each line is
// split at every ';': the first field is the key, the second the text, further fields are
// notes. Lines with fewer than two fields or an empty key are skipped. "<BR>" in a text is a
// line break; a text cannot hold ';'.
std::vector<std::pair<std::string, std::string>> ParseLocalizationFile(std::string_view text);
