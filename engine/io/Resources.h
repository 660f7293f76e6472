#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileAccess.h"
#include "engine/io/Result.h"

namespace engine {

// The game's packaged data, read by path from its data folder: "Levels/level1",
// "Localization/game_en". A path names a file without its extension (the first of .bytes,
// .txt, .json, .csv, .xml, .png that exists), or exactly, extension included.
//
// Paths come from code and from data (level numbers, language codes), so only plain
// relative paths inside the data folder are accepted: no leading '/', no "." or ".." parts,
// no empty parts, no backslashes or control characters.
//
// The data folder is $QUILLMERE_DATA_DIR, else a "data" folder beside the executable, else
// the source tree's data folder the build was made from. Further search roots (the art and
// sounds made at build time) are read after it, in the order they were added: the first
// folder that has the path wins, so a file dropped into the data folder replaces the one made
// from source.
class Resources {
public:
    // The file's text; a leading UTF-8 byte order mark is dropped.
    static Result<std::string> LoadText(std::string_view path);
    static Result<Bytes> LoadBytes(std::string_view path);
    static bool Exists(std::string_view path);
    // The file a path names.
    static Result<std::filesystem::path> Locate(std::string_view path);

    static bool IsValidPath(std::string_view path);

    static std::filesystem::path Root();
    // Reads from another folder from now on (tests, tools); an empty path goes back to the
    // search above.
    static void SetRoot(std::filesystem::path root);

    // Adds a folder read after the data folder and the roots added before it. An empty path,
    // or one already in the list, changes nothing.
    static void AddSearchRoot(std::filesystem::path root);
    // Back to the data folder alone.
    static void ClearSearchRoots();
    // Every folder read, in order: the data folder first.
    static std::vector<std::filesystem::path> SearchRoots();
};

}  // namespace engine
