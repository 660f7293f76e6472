#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `quillmere-data`: authoring and checking the game's stored files from the command line.
//
//     quillmere-data dump FILE                 any MS-NRBF stream as JSON
//     quillmere-data level-to-json FILE        a level file in its JSON form (see LevelJson)
//     quillmere-data level-from-json JSON OUT  a level file from its JSON form
//
// Output goes to `out`; errors, one line each, and warnings to `err`.
class DataCommand {
public:
    // `args` without the program's name. 0 on success, 1 when a file is refused, 2 on a usage
    // error.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static const char* Usage();
};
