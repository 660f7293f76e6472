#include "engine/headless/TempDataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"

namespace engine {

namespace fs = std::filesystem;

TempDataFolder::TempDataFolder() : previous_(DataFolder::Default().root()) {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    std::string pattern = (base / "quillmere-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
    // Without a folder every file use fails, which a test notices; it never falls back to the
    // real one.
    DataFolder::Default().SetRoot(path_);
}

TempDataFolder::~TempDataFolder() {
    DataFolder::Default().SetRoot(previous_);
    if (!path_.empty()) {
        // What the test left waiting or failing belongs to this folder only: no later test's
        // barrier waits for it or hears of it.
        FileWorker::Default().Forget(path_);
        std::error_code error;
        fs::remove_all(path_, error);
    }
}

}  // namespace engine
