#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ProfileFile.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "level/LevelFile.h"
#include "tests/peer/PeerSamples.h"

// Decoding and encoding the game's two stored records: a 16 x 16 level file and a full profile
// (1000 level statistics, lists filled). bench/nrbf/decode_vs_mono.sh hands the same files to
// mono's BinaryFormatter through QUILLMERE_BENCH_LEVEL and QUILLMERE_BENCH_PROFILE; without them
// the files are the peer's samples written by our own writer, which are the same bytes. The
// encoders write the record read from that file, as the game saves what it loaded.
namespace {

std::vector<uint8_t> FileOr(const char* variable, std::vector<uint8_t> fallback) {
    const char* path = std::getenv(variable);
    if (!path || !*path) {
        return fallback;
    }
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<uint8_t>& LevelBytes() {
    static const std::vector<uint8_t> bytes =
        FileOr("QUILLMERE_BENCH_LEVEL",
               LevelFile{peer_test::SampleLevel(16), std::nullopt, {}, {}}.Write().value());
    return bytes;
}

const std::vector<uint8_t>& ProfileBytes() {
    static const std::vector<uint8_t> bytes = FileOr(
        "QUILLMERE_BENCH_PROFILE", ProfileFile::Write(peer_test::SampleProfile(), {}).value());
    return bytes;
}

template <class Decode>
void Run(benchmark::State& state, const std::vector<uint8_t>& bytes, Decode decode) {
    if (!decode(bytes)) {
        state.SkipWithError("the file does not decode");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(decode(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Writes `record` over and over; the bytes counted are the file's.
template <class Encode>
void RunEncode(benchmark::State& state, Encode encode) {
    const auto first = encode();
    if (!first.ok()) {
        state.SkipWithError(first.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(encode());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * first.value().size()));
}

void BM_NrbfDecodeLevel16(benchmark::State& state) {
    Run(state, LevelBytes(), [](const std::vector<uint8_t>& b) { return LevelFile::Read(b).ok(); });
}
BENCHMARK(BM_NrbfDecodeLevel16);

void BM_NrbfDecodeProfile(benchmark::State& state) {
    Run(state, ProfileBytes(),
        [](const std::vector<uint8_t>& b) { return ProfileFile::Read(b).ok(); });
}
BENCHMARK(BM_NrbfDecodeProfile);

// The codec alone, without the bindings' mapping onto the records: the data command's graph.
void BM_NrbfReadStreamProfile(benchmark::State& state) {
    Run(state, ProfileBytes(),
        [](const std::vector<uint8_t>& b) { return engine::nrbf::ReadStream(b).ok(); });
}
BENCHMARK(BM_NrbfReadStreamProfile);

// The fast path alone: the flat graph the bindings read their records from.
void BM_NrbfReadFlatGraphProfile(benchmark::State& state) {
    Run(state, ProfileBytes(),
        [](const std::vector<uint8_t>& b) { return engine::nrbf::ReadFlatGraph(b).ok(); });
}
BENCHMARK(BM_NrbfReadFlatGraphProfile);

void BM_NrbfEncodeLevel16(benchmark::State& state) {
    const auto file = LevelFile::Read(LevelBytes());
    if (!file.ok()) {
        state.SkipWithError("the file does not decode");
        return;
    }
    RunEncode(state, [&] { return file.value().Write(); });
}
BENCHMARK(BM_NrbfEncodeLevel16);

void BM_NrbfEncodeProfile(benchmark::State& state) {
    const auto file = ProfileFile::Read(ProfileBytes());
    if (!file.ok()) {
        state.SkipWithError("the file does not decode");
        return;
    }
    RunEncode(state, [&] { return ProfileFile::Write(file.value().profile, file.value().lists); });
}
BENCHMARK(BM_NrbfEncodeProfile);

}  // namespace
