#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include <string>

#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "level/LevelFile.h"
#include "tools/JsonPrinter.h"
#include "tools/LevelJson.h"
#include "tools/NrbfJson.h"

// Any byte string, as a damaged or hostile save or level file would be: the reader, both
// bindings and the data command's printers must refuse it or read it, never crash, hang or run
// out of memory. What they accept must write back, and what was written must read again and
// write the same bytes, because the game saves the profile it loaded.
namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

// A graph can grow when written: a nested object goes out whole at every reference to it, and
// the bytes left behind an array length counted the old tail after the end. The writer then
// refuses what the reader would refuse, which is no fault.
bool PastTheLimits(const engine::nrbf::Error& error) {
    const std::string& m = error.message;
    return m.find("to be read again") != std::string::npos ||
           m.rfind("nested objects deeper than", 0) == 0;
}

void CheckStream(std::span<const uint8_t> bytes) {
    const auto graph = engine::nrbf::ReadStream(bytes);
    if (!graph.ok()) {
        return;
    }
    // The dump prints whatever the reader takes, as the data command prints it.
    (void)JsonPrinter::Print(NrbfJson::Dump(graph.value()));
    const auto written = engine::nrbf::WriteStream(graph.value());
    if (!written.ok()) {
        if (PastTheLimits(written.error())) {
            return;
        }
        Broken("a graph read could not be written:", written.error().message);
    }
    const auto again = engine::nrbf::ReadStream(written.value());
    if (!again.ok()) {
        Broken("a stream written could not be read:", again.error().message);
    }
    const auto rewritten = engine::nrbf::WriteStream(again.value());
    if (!rewritten.ok() || rewritten.value() != written.value()) {
        Broken("a stream written, read and written again changed");
    }
}

void CheckLevel(std::span<const uint8_t> bytes) {
    const auto file = LevelFile::Read(bytes);
    if (!file.ok()) {
        return;
    }
    (void)JsonPrinter::Print(LevelJson::ToJson(file.value()));
    const auto written = file.value().Write();
    if (!written.ok()) {
        if (PastTheLimits(written.error())) {
            return;
        }
        Broken("a level read could not be written:", written.error().message);
    }
    const auto again = LevelFile::Read(written.value());
    if (!again.ok()) {
        Broken("a level written could not be read:", again.error().message);
    }
    if (!(again.value() == file.value())) {
        Broken("a level written and read again changed");
    }
}

void CheckProfile(std::span<const uint8_t> bytes) {
    const auto file = ProfileFile::Read(bytes);
    if (!file.ok()) {
        return;
    }
    const auto written = ProfileFile::Write(file.value().profile, file.value().lists);
    if (!written.ok()) {
        Broken("a profile read could not be written:", written.error().message);
    }
    const auto again = ProfileFile::Read(written.value());
    if (!again.ok()) {
        Broken("a profile written could not be read:", again.error().message);
    }
    if (!(again.value().profile == file.value().profile)) {
        Broken("a profile written and read again changed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    CheckStream(bytes);
    CheckLevel(bytes);
    CheckProfile(bytes);
    return 0;
}
