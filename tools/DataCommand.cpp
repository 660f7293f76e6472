/*
 * Turns the arguments of the quillmere-data tool into one conversion and an exit code. Run() picks
 * the command by its name and number of operands, and a Command then reads a file, converts it and
 * writes the result, stopping at the first step that fails. JSON goes to the out stream while
 * refusals and warnings go to err, so redirected output is not mixed with messages.
 */
#include "tools/DataCommand.h"

#include <exception>
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/FileAccess.h"
#include "engine/nrbf/NrbfReader.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"
#include "tools/JsonPrinter.h"
#include "tools/LevelJson.h"
#include "tools/NrbfJson.h"

namespace {

constexpr std::string_view kProgram = "quillmere-data";
// Exit code 1 stands for a file that can't be read, converted or written, and for an exception; 2
// stands for a wrong command line.
constexpr int kRefused = 1;
constexpr int kUsageError = 2;

// Holds the streams by reference, so both must outlive it. Its public methods return the exit code
// for Run() to pass on.
class Command {
public:
    Command(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    int Dump(const std::string& path) {
        const auto bytes = Read(path);
        if (!bytes) {
            return kRefused;
        }
        const auto graph = engine::nrbf::ReadStream(*bytes);
        if (!graph) {
            return Refuse(path, "not an MS-NRBF stream: " + graph.error().message + " (byte " +
                                    std::to_string(graph.error().offset) + ")");
        }
        out_ << JsonPrinter::Print(NrbfJson::Dump(*graph));
        return 0;
    }

    // The JSON is printed before the level is checked, so a level with problems still converts:
    // they add warnings, and the exit code stays 0.
    int LevelToJson(const std::string& path) {
        const auto bytes = Read(path);
        if (!bytes) {
            return kRefused;
        }
        const auto file = LevelFile::Read(*bytes);
        if (!file) {
            return Refuse(path, "not a level file: " + file.error().message + " (byte " +
                                    std::to_string(file.error().offset) + ")");
        }
        out_ << JsonPrinter::Print(LevelJson::ToJson(*file));
        for (const auto& problem : LevelCheck::Run(file->level)) {
            Warn(path, problem.text);
        }
        WarnUnlessSameBytes(path, *bytes, *file);
        return 0;
    }

    // Whatever can refuse the level comes before the output is touched: the JSON text, its form,
    // the play check and the encoding. A refusal at one of these steps leaves a file already at
    // outPath as it was.
    int LevelFromJson(const std::string& jsonPath, const std::string& outPath) {
        const auto bytes = Read(jsonPath);
        if (!bytes) {
            return kRefused;
        }
        nlohmann::ordered_json json;
        try {
            // The last two arguments make the parser throw on bad text, which the catch below
            // relies on, and skip comments, so a level's JSON may carry them.
            json = nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, true, true);
        } catch (const nlohmann::json::exception& e) {
            return Refuse(jsonPath, std::string("not JSON: ") + e.what());
        }
        const auto file = LevelJson::FromJson(json);
        if (!file) {
            return Refuse(jsonPath, file.error());
        }
        // The check that only warns in LevelToJson() refuses here. The message quotes the first
        // problem and counts the others: three problems give " (and 2 more)", a single one adds
        // nothing.
        const auto problems = LevelCheck::Run(file->level);
        if (!problems.empty()) {
            std::string more;
            if (problems.size() > 1) {
                more = " (and " + std::to_string(problems.size() - 1) + " more)";
            }
            return Refuse(jsonPath, "not a playable level: " + problems.front().text + more);
        }
        const auto level = file->Write();
        if (!level) {
            return Refuse(jsonPath, "can't be written as a level file: " + level.error().message);
        }
        // From this step on the fault lies with the output, so the message names outPath and not
        // the JSON file.
        const auto written = engine::file_access::WriteAtomic(outPath, *level);
        if (!written) {
            return Refuse(outPath, "can't be written: " + written.error());
        }
        return 0;
    }

private:
    // Reports its own failure, so callers return kRefused without a second message.
    engine::Result<engine::Bytes> Read(const std::string& path) {
        auto bytes = engine::file_access::ReadFile(path);
        if (!bytes) {
            Refuse(path, "can't be read: " + bytes.error());
        }
        return bytes;
    }

    // A file our writer would lay out otherwise loses that layout in its JSON form.
    void WarnUnlessSameBytes(const std::string& path, const engine::Bytes& bytes,
                             const LevelFile& file) {
        // Writes the level just read once more and compares. If it can't be written there is
        // nothing to compare with, and no warning is given.
        const auto again = file.Write();
        if (!again || *again == bytes) {
            return;
        }
        // The size test must come first: std::equal reads as many bytes from the file as the new
        // stream has. If a file of 1000 bytes begins with the whole of a new stream of 990, the
        // warning speaks of 10 bytes after the end.
        if (bytes.size() > again->size() &&
            std::equal(again->begin(), again->end(), bytes.begin())) {
            Warn(path, "the " + std::to_string(bytes.size() - again->size()) +
                           " bytes after the stream's end are not kept");
        } else {
            Warn(path,
                 "its stream is laid out otherwise than our writer's; the level converts, "
                 "but a file made from this JSON will not be byte for byte the same");
        }
    }

    // Returns the exit code so that a caller can report and leave in one statement.
    int Refuse(const std::string& path, const std::string& why) {
        err_ << kProgram << ": " << path << ": " << why << "\n";
        return kRefused;
    }

    void Warn(const std::string& path, const std::string& what) {
        err_ << kProgram << ": warning: " << path << ": " << what << "\n";
    }

    std::ostream& out_;
    std::ostream& err_;
};

// For mistakes in the command line alone; the message points to the help text instead of printing
// it.
int UsageError(std::ostream& err, const std::string& what) {
    err << kProgram << ": " << what << " (see '" << kProgram << " help')\n";
    return kUsageError;
}

}  // namespace

const char* DataCommand::Usage() {
    return "Usage:\n"
           "  quillmere-data dump FILE                 print an MS-NRBF stream as JSON\n"
           "  quillmere-data level-to-json FILE        print a level file in its JSON form\n"
           "  quillmere-data level-from-json JSON OUT  write the level file of a JSON form\n"
           "  quillmere-data help                      print this text\n"
           "\n"
           "The JSON form names the 33 members of the level record; grids are arrays of rows,\n"
           "lists are arrays, and \"_lists\" keeps list layouts our writer would not make, so\n"
           "that level -> JSON -> level gives the same bytes. level-from-json refuses a level\n"
           "the game could not play; level-to-json converts it with a warning.\n";
}

int DataCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return UsageError(err, "no command given");
    }
    const std::string& command = args[0];
    // Can't wrap below zero, as an empty list has already returned.
    const size_t operands = args.size() - 1;
    try {
        Command run(out, err);
        // Help ignores further operands, and its text goes to out because it was asked for.
        if (command == "help" || command == "--help" || command == "-h") {
            out << Usage();
            return 0;
        }
        if (command == "dump" && operands == 1) {
            return run.Dump(args[1]);
        }
        if (command == "level-to-json" && operands == 1) {
            return run.LevelToJson(args[1]);
        }
        if (command == "level-from-json" && operands == 2) {
            return run.LevelFromJson(args[1], args[2]);
        }
        // A known name gets this far only if its number of operands did not match above, so it is
        // told apart from an unknown command. A new command has to be added here as well.
        if (command == "dump" || command == "level-to-json" || command == "level-from-json") {
            return UsageError(err, "wrong number of arguments for " + command);
        }
        return UsageError(err, "unknown command '" + command + "'");
    } catch (const std::exception& e) {
        // Exceptions the conversions let through end as a message and exit code 1 instead of
        // leaving Run().
        err << kProgram << ": " << e.what() << "\n";
        return kRefused;
    }
}
