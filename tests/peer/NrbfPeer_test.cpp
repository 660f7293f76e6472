/*
 * Writes sample records with our codec and has the mono program write the same samples on its own,
 * then compares the two files byte for byte. The peer's file is also read back here, and the peer
 * dumps both files as text, which must equal the lines made in C++. The fixture holds the folder
 * the files pass through and the helpers that run the peer, so the order within a test is fixed:
 * write our file, run the peer, then read what it left. The last test has no C++ sample and goes
 * from the peer's stream to a graph and back to bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/AnalyticsProfileFile.h"
#include "app/ProfileFile.h"
#include "app/notifications/LocalNotificationsIdsFile.h"
#include "app/sync/TransactionsQueueFile.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "level/LevelFile.h"
#include "tests/peer/PeerSamples.h"

// Our MS-NRBF codec against mono's BinaryFormatter, the format's reference serialiser, on the
// game's records: the peer's bytes must be ours byte for byte, what it writes must read
// back here to the same record, and what we write must read back there to the same values.
namespace {

namespace fs = std::filesystem;

// A fatal failure in SetUp keeps the test body from running, so a missing peer gives one clear
// message and not a string of unreadable files.
class NrbfPeer : public ::testing::Test {
protected:
    void SetUp() override {
        // Mono is a test dependency (scripts/install-deps.sh installs it): its absence is a
        // failure, never a skip, so a machine without it cannot pass for one that agrees.
        ASSERT_STRNE(QUILLMERE_MONO, "")
            << "mono and mcs are not installed: run scripts/install-deps.sh and reconfigure";
        // Having mono does not mean that the peer program was compiled. Without this check each
        // Peer call would fail by itself, with only a command line to go by.
        ASSERT_TRUE(fs::exists(QUILLMERE_PEER_EXE)) << QUILLMERE_PEER_EXE << " was not built";
    }

    // Joins the name to the folder and creates nothing, so it serves for files that either side
    // has yet to write. The name must be relative, as an absolute path would replace the folder.
    fs::path File(const std::string& name) const { return folder_.path() / name; }

    // Runs the peer with `args`; its errors go to the test's output.
    void Peer(const std::string& args) const {
        // The command goes through the shell. The quotes here keep the two program paths whole if
        // they hold spaces, while args goes in as it is, so callers wrap file names with Quoted
        // and put the spaces between words themselves.
        const std::string command =
            std::string("'") + QUILLMERE_MONO + "' '" + QUILLMERE_PEER_EXE + "' " + args;
        // ASSERT returns from Peer alone, which has to be void for that, and the calling test goes
        // on. An output file that the peer did not make then reads as empty, so later comparisons
        // fail too; the first failure in the log is the one to look at.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Stream buffer iterators take the bytes as they are, where formatted reading would skip
    // whitespace. A file that cannot be opened gives an empty vector and no error.
    static std::vector<uint8_t> ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Goes through the binary read, so line ends are compared as written: the peer has to end its
    // lines with a bare line feed, as Lines::Put does.
    static std::string ReadText(const fs::path& path) {
        const auto bytes = ReadBytes(path);
        return {bytes.begin(), bytes.end()};
    }
    // The stream is a temporary, destroyed and so flushed and closed at the end of the statement.
    // That way the file is complete before a later Peer call opens it from another process.
    static void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::string Quoted(const std::string& name) const { return "'" + File(name).string() + "'"; }

    // Byte equality with the first difference and the bytes around it, which is what tells
    // a wrong id from a wrong record.
    static ::testing::AssertionResult SameBytes(const std::vector<uint8_t>& ours,
                                                const std::vector<uint8_t>& theirs) {
        if (ours == theirs) {
            return ::testing::AssertionSuccess();
        }
        // The vectors differ by now, and the four-iterator form stops at the shorter end, so if
        // one side is a prefix of the other the offset is the shorter length. With 5 bytes here
        // and the same 5 plus 2 more there, at is 5: our window marks no byte, theirs marks its
        // sixth.
        const auto at = static_cast<size_t>(
            std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end()).first -
            ours.begin());
        // Shows up to 16 bytes before the difference and 24 from it on, with an opening bracket at
        // the differing byte. Offset 20 prints bytes 4 to 43; offset 3 starts at 0, since 3 - 16
        // would wrap around in size_t.
        const auto around = [at](const std::vector<uint8_t>& b) {
            std::ostringstream s;
            for (size_t i = at >= 16 ? at - 16 : 0; i < std::min(b.size(), at + 24); ++i) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02x", b[i]);
                s << (i == at ? "[" : " ") << hex;
            }
            return s.str();
        };
        return ::testing::AssertionFailure()
               << "ours " << ours.size() << " bytes, BinaryFormatter's " << theirs.size()
               << "; first difference at offset " << at << "\n  ours:   " << around(ours)
               << "\n  theirs: " << around(theirs);
    }

    engine::TempDataFolder folder_;
};

TEST_F(NrbfPeer, LevelAgreesBothWays) {
    const LevelDefinition sample = peer_test::SampleLevel();
    auto ours = LevelFile{sample, std::nullopt, {}, {}}.Write();
    ASSERT_TRUE(ours.ok()) << ours.error().message;
    WriteBytes(File("ours.level"), ours.value());
    Peer("write-level " + Quoted("theirs.level"));
    Peer("dump-level " + Quoted("ours.level") + " " + Quoted("ours.txt"));
    Peer("dump-level " + Quoted("theirs.level") + " " + Quoted("theirs.txt"));
    const std::vector<uint8_t> theirs = ReadBytes(File("theirs.level"));

    // EXPECT and not ASSERT: after a byte difference the value and text checks below still run,
    // and show whether only the encoding differs or the values do too.
    EXPECT_TRUE(SameBytes(ours.value(), theirs));

    const auto read = LevelFile::Read(theirs);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value().level, sample);
    EXPECT_EQ(read.value().availableChipsLayout, std::nullopt);
    EXPECT_TRUE(read.value().creatorQueueLayouts.empty());

    const std::string expected = peer_test::LevelLines(sample);
    // The peer wrote and dumped this file itself, so our codec plays no part: a mismatch means
    // that the sample formulas or the line formats of the two sides have drifted apart. If this
    // holds and the next check fails, look at the bytes our writer made.
    EXPECT_EQ(ReadText(File("theirs.txt")), expected) << "the two sides print lines differently";
    EXPECT_EQ(ReadText(File("ours.txt")), expected);
}

TEST_F(NrbfPeer, ProfileAgreesBothWays) {
    const Profile sample = peer_test::SampleProfile();
    // The layouts a read must report: the default ones resized for the sample's lists. Write gets
    // default layouts too, so the bytes can match only if it sizes lists as the peer's Add does.
    const ProfileListLayouts grown = ProfileListLayouts{}.ResizedFor(sample);
    auto ours = ProfileFile::Write(sample, {});
    ASSERT_TRUE(ours.ok()) << ours.error().message;
    WriteBytes(File("ours.dat"), ours.value());
    Peer("write-profile " + Quoted("theirs.dat"));
    Peer("dump-profile " + Quoted("ours.dat") + " " + Quoted("ours.txt"));
    Peer("dump-profile " + Quoted("theirs.dat") + " " + Quoted("theirs.txt"));
    const std::vector<uint8_t> theirs = ReadBytes(File("theirs.dat"));

    EXPECT_TRUE(SameBytes(ours.value(), theirs));

    const auto read = ProfileFile::Read(theirs);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value().profile, sample);
    EXPECT_EQ(read.value().lists, grown);
    EXPECT_TRUE(read.value().repairs.empty());

    const std::string expected = peer_test::ProfileLines(sample);
    EXPECT_EQ(ReadText(File("theirs.txt")), expected) << "the two sides print lines differently";
    EXPECT_EQ(ReadText(File("ours.txt")), expected);
}

TEST_F(NrbfPeer, SyncQueuesAgreeBothWaysSharedSnapshotsIncluded) {
    // The same n picks the sample on both sides, as the argument here and as the last word of the
    // write command there. It is also part of the file names, so no round reads a file left by the
    // one before.
    for (int n = 0; n < peer_test::kSampleQueues; ++n) {
        SCOPED_TRACE(n);
        const TransactionsQueue sample = peer_test::SampleQueue(n);
        auto ours = TransactionsQueueFile::Write(sample, {});
        ASSERT_TRUE(ours.ok()) << ours.error().message;
        const std::string name = "queue" + std::to_string(n);
        WriteBytes(File(name + ".ours"), ours.value());
        Peer("write-transactions " + Quoted(name + ".theirs") + " " + std::to_string(n));
        Peer("dump-transactions " + Quoted(name + ".ours") + " " + Quoted(name + ".ours.txt"));
        Peer("dump-transactions " + Quoted(name + ".theirs") + " " + Quoted(name + ".theirs.txt"));
        const std::vector<uint8_t> theirs = ReadBytes(File(name + ".theirs"));

        EXPECT_TRUE(SameBytes(ours.value(), theirs));

        const auto read = TransactionsQueueFile::Read(theirs);
        ASSERT_TRUE(read.ok()) << read.error().message;
        const TransactionsQueue& queue = read.value().queue;
        EXPECT_EQ(queue, sample);
        // Sample 0 must come back with both fields pointing to one object, not to two equal ones.
        // The null test is needed because two null pointers compare equal, which would make sample
        // 1 look shared.
        EXPECT_EQ(
            queue.daylyRewardState && queue.daylyRewardState == queue.daylyRewardStateInRequest,
            n == 0);
        EXPECT_EQ(queue.missionState && queue.missionState == queue.missionStateInRequest, n == 0);
        EXPECT_EQ(read.value().lists, TransactionsQueueFile::Lists{}.ResizedFor(sample));

        const std::string expected = peer_test::QueueLines(sample);
        EXPECT_EQ(ReadText(File(name + ".theirs.txt")), expected)
            << "the two sides print lines differently";
        EXPECT_EQ(ReadText(File(name + ".ours.txt")), expected);
    }
}

TEST_F(NrbfPeer, AnalyticsProfileAgreesBothWays) {
    const AnalyticsProfile sample = peer_test::SampleAnalytics();
    auto ours = AnalyticsProfileFile::Write(sample);
    ASSERT_TRUE(ours.ok()) << ours.error().message;
    WriteBytes(File("analytics.ours"), ours.value());
    Peer("write-analytics " + Quoted("analytics.theirs"));
    Peer("dump-analytics " + Quoted("analytics.ours") + " " + Quoted("analytics.ours.txt"));
    Peer("dump-analytics " + Quoted("analytics.theirs") + " " + Quoted("analytics.theirs.txt"));
    const std::vector<uint8_t> theirs = ReadBytes(File("analytics.theirs"));

    EXPECT_TRUE(SameBytes(ours.value(), theirs));

    const auto read = AnalyticsProfileFile::Read(theirs);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value(), sample);

    const std::string expected = peer_test::AnalyticsLines(sample);
    EXPECT_EQ(ReadText(File("analytics.theirs.txt")), expected)
        << "the two sides print lines differently";
    EXPECT_EQ(ReadText(File("analytics.ours.txt")), expected);
}

TEST_F(NrbfPeer, NotificationIdsAgreeBothWays) {
    for (int n = 0; n < peer_test::kSampleNotificationIds; ++n) {
        SCOPED_TRACE(n);
        const LocalNotificationsIds sample = peer_test::SampleNotificationIds(n);
        auto ours = LocalNotificationsIdsFile::Write(sample);
        ASSERT_TRUE(ours.ok()) << ours.error().message;
        const std::string name = "notifications" + std::to_string(n);
        WriteBytes(File(name + ".ours"), ours.value());
        Peer("write-notifications " + Quoted(name + ".theirs") + " " + std::to_string(n));
        Peer("dump-notifications " + Quoted(name + ".ours") + " " + Quoted(name + ".ours.txt"));
        Peer("dump-notifications " + Quoted(name + ".theirs") + " " + Quoted(name + ".theirs.txt"));
        const std::vector<uint8_t> theirs = ReadBytes(File(name + ".theirs"));

        EXPECT_TRUE(SameBytes(ours.value(), theirs));

        const auto read = LocalNotificationsIdsFile::Read(theirs);
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(read.value().Get(), sample.Get());

        const std::string expected = peer_test::NotificationIdsLines(sample);
        EXPECT_EQ(ReadText(File(name + ".theirs.txt")), expected)
            << "the two sides print lines differently";
        EXPECT_EQ(ReadText(File(name + ".ours.txt")), expected);
    }
}

// What the game's records do not use: value types inline and in arrays, a boxed Int32, one
// string referenced from members and arrays, null runs of 1, 2 and 301 elements, Double, Int64,
// Byte, Char, Decimal, DateTime arrays, a list of a game class with a null, a cycle. The graph
// read from the peer's stream must write back as the same bytes.
TEST_F(NrbfPeer, OtherShapesRoundTripByteForByte) {
    Peer("write-shapes " + Quoted("shapes.bin"));
    const std::vector<uint8_t> theirs = ReadBytes(File("shapes.bin"));
    // Uses the generic reader and writer with no record class in between, so the graph itself has
    // to carry what the writer needs. Anything dropped on reading shows up as a byte difference.
    const auto graph = engine::nrbf::ReadStream(theirs);
    ASSERT_TRUE(graph.ok()) << graph.error().message;
    const auto ours = engine::nrbf::WriteStream(graph.value());
    ASSERT_TRUE(ours.ok()) << ours.error().message;
    EXPECT_TRUE(SameBytes(ours.value(), theirs));
}

}  // namespace
