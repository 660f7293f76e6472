/*
 * Plays boards through ReplayCommand by two routes and checks the text it prints. Replay() hands a
 * parsed board, a seed and a swap list straight to the replay, while RunCommand() goes through an
 * argument list and files in a temporary folder; both catch the exit code and the two output
 * streams in an Output. The checks search that text, so the wording and the order of the report's
 * lines are part of what is tested. Outcomes that depend on refilled chips hold only for the seed
 * given beside them.
 */
#include "tools/ReplayCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardText.h"
#include "engine/headless/TempDataFolder.h"
#include "level/LevelFile.h"

namespace {

// Creators over four colours: the moves cascade and the refill draws from the seed.
constexpr const char* kLevel = R"(
moves: 6
chips: 1 2 3 4
?/k ?/k ?/k ?/k ?/k ?/k
?   ?   ?   ?   ?   ?
?   ?   ?/i1 ?  ?   ?
?   ?   ?   ?   ?/g2 ?
?   ?   .   ?   ?   ?
?   ?   ?   ?   ?   ?
)";

// What a run left behind. The report and the error text are kept apart so that a test can check
// either one.
struct Output {
    int code = 0;
    std::string out;
    std::string err;
};

// The swaps must parse, since the result is dereferenced right after the check. The level is
// kLevel each time, so two calls can differ only by their seed and swaps.
Output Replay(uint32_t seed, const std::string& swaps) {
    Output o;
    std::ostringstream out;
    std::ostringstream err;
    std::string error;
    const auto parsed = ReplayCommand::ParseSwaps(swaps, error);
    EXPECT_TRUE(parsed) << error;
    o.code = ReplayCommand::Replay(BoardText::Parse(kLevel).value(), seed, *parsed, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

// The arguments leave out the program's name, so an empty list stands for a call with no arguments
// at all.
Output RunCommand(const std::vector<std::string>& args) {
    Output o;
    std::ostringstream out;
    std::ostringstream err;
    o.code = ReplayCommand::Run(args, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

// The last board printed with its points line, without the lines of what the move fired.
std::string LastBoard(const std::string& out) {
    // The newline in the pattern ties the match to the start of a line. The second search finds
    // the end of that swap line, and the text after it is kept. With no swap in the output, rfind
    // gives npos, npos + 1 wraps to 0, and the text after the first line is used instead.
    const size_t swap = out.rfind("\nswap ");
    std::istringstream lines(out.substr(out.find('\n', swap + 1) + 1));
    std::string board;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("combination: ") || line.starts_with("fired: ") ||
            line.starts_with("effects in flight: ")) {
            continue;
        }
        board += line + "\n";
        // The points line closes a board; what comes after it, such as the result line, is left
        // out.
        if (line.starts_with("points ")) {
            break;
        }
    }
    return board;
}

// Every swap lines chips up; the third leaves a liner that the fifth sets off with a bomb.
constexpr const char* kSwaps = "2,0,2,1;5,1,5,2;1,3,2,3;2,5,3,5;1,2,1,3;0,4,1,4";

TEST(ReplayCommandTest, ALevelASeedAndSwapsAlwaysGiveTheSameBoards) {
    const Output first = Replay(1234, kSwaps);
    ASSERT_EQ(first.code, 0) << first.err;
    // The whole transcripts are compared, so a game that differed on the way and ended alike would
    // still fail.
    EXPECT_EQ(Replay(1234, kSwaps).out, first.out);
    EXPECT_NE(Replay(99, kSwaps).out, first.out) << "another seed, another game";
    EXPECT_NE(first.out.find("swap 6: 0,4 to 1,4"), std::string::npos) << first.out;
    // All six swaps have to be taken: a refused one would leave the swaps after it playing on a
    // board they were not chosen for.
    EXPECT_EQ(first.out.find("refused"), std::string::npos) << first.out;
}

// A recorded game: if this board changes, the rules changed.
TEST(ReplayCommandTest, ARecordedGameEndsOnItsRecordedBoard) {
    // The level allows 6 moves and kSwaps spends 6, which gives the "moves 0" under the board and
    // the loss in the result line.
    const Output o = Replay(1234, kSwaps);
    // Both texts pass through Normalize, so its form of them is compared and not the raw strings.
    EXPECT_EQ(BoardText::Normalize(LastBoard(o.out)), BoardText::Normalize(R"(
2/k 2/k 4/k 1/k 3/k  2/k
4   1   2   3   2    4
1   3   2   1   3    2
2   1   3   3   4/g1 4
4   2   .   4   3    4
1   2   H1  1   4    3
points 16850 moves 0
)")) << o.out;
    // The totals cover the whole game, and the 16850 points must agree with the points line of the
    // last board.
    EXPECT_TRUE(
        o.out.ends_with("specials fired in all: liners and bombs 2, rainbows 0\n"
                        "result: lost (out of moves), 3 stars, 16850 points, 0 moves "
                        "left\n"))
        << o.out;
}

// Each board has no line until its swap.
TEST(ReplayCommandTest, EachMoveListsTheSpecialsItSetOffAndItsCombination) {
    struct Case {
        const char* name;
        const char* board;
        const char* swaps;
        std::vector<std::string> lines;  // in this order, among the output
    };
    // In the first board the swap turns row 1 from 1 1 5 6 into 1 1 1 6, a plain run of three. In
    // the second, row 1 becomes 1 1 1 H1, a run of four that makes V at 1,2 while H at 1,3 goes
    // off, hence the count of 2. In the third the bomb lands in row 1, so rows 0, 1 and 2 fire,
    // the landing row first.
    const Case cases[] = {
        {"a move without specials adds nothing",
         "2 3 1 4\n1 1 5 6\n4 5 6 2\n5 6 2 3\n",
         "0,2,1,2",
         {"swap 1: 0,2 to 1,2\n"}},
        {"a liner in a line goes off, and its run sets off the liner the line made",
         "2 3 1 4 5\n1 1 5 H1 6\n4 5 6 2 3\n5 6 2 3 4\n6 2 3 4 1\n",
         "0,2,1,2",
         {"swap 1: 0,2 to 1,2\n", "fired: liners and bombs 2, rainbows 0: H 1,3; V 1,2\n"}},
        {"a bomb dragged onto a liner fires three rows through the cell it lands on",
         "2 3 4 5 6\n3 B1 H2 6 2\n4 5 6 2 3\n5 6 2 3 4\n6 2 3 4 5\n",
         "1,1,1,2",
         {"swap 1: 1,1 to 1,2\n", "combination: liner + bomb at 1,2\n",
          "fired: liners and bombs 3, rainbows 0: H 1,2; H 0,2; H 2,2\n"}},
        {"a rainbow dragged onto a chip",
         "2 3 4 5 6\n3 R 2 6 2\n4 5 6 2 3\n5 6 2 3 4\n6 2 3 4 5\n",
         "1,1,1,2",
         {"combination: rainbow + chip at 1,2\n", "fired: liners and bombs 0, rainbows 1: R 1,2\n",
          "specials fired in all: liners and bombs 0, rainbows 1\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        std::string error;
        const auto swaps = ReplayCommand::ParseSwaps(c.swaps, error);
        ASSERT_TRUE(swaps) << error;
        ASSERT_EQ(ReplayCommand::Replay(BoardText::Parse(c.board).value(), 5, *swaps, out, err), 0)
            << err.str();
        const std::string text = out.str();
        // Each search starts where the line before was found, so the lines must come in the listed
        // order, with other output allowed between them.
        size_t at = 0;
        for (const std::string& line : c.lines) {
            at = text.find(line, at);
            if (at == std::string::npos) {
                ADD_FAILURE() << "no \"" << line << "\" in\n" << text;
                // One missing line ends the case, since the lines after it would have no place to
                // be searched from.
                break;
            }
        }
        // A case with a single line is taken to be one without specials. The word must be missing
        // altogether, which also rules out the "specials fired in all" total, so a case that does
        // fire something has to list at least two lines.
        if (c.lines.size() == 1) {
            EXPECT_EQ(text.find("fired"), std::string::npos) << text;
        }
    }
}

TEST(ReplayCommandTest, BadArgumentsGetOneLineAndANonZeroExit) {
    engine::TempDataFolder folder;
    const std::string board = (folder.path() / "board.txt").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a command opens it.
    std::ofstream(board) << kLevel;
    // This file exists but holds no level, to tell that failure from a missing file: both exit
    // with 1, with different messages.
    const std::string broken = (folder.path() / "broken.bytes").string();
    std::ofstream(broken) << "not a level";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // Code 2 goes with arguments that can't be used, code 1 with a file that is absent or holds no
    // level. The "--fast" case also lacks a seed and swaps, so it shows that the unknown argument
    // is reported ahead of the missing ones. The swap 5,5,5,6 does name neighbours, but column 6
    // lies outside the columns 0 to 5 of kLevel.
    const Case cases[] = {
        {"nothing", {}, 2, "are all needed"},
        {"no seed", {"--level", board, "--swaps", ""}, 2, "are all needed"},
        {"a seed that is no number",
         {"--level", board, "--seed", "-1", "--swaps", ""},
         2,
         "--seed"},
        {"a swap of cells apart",
         {"--level", board, "--seed", "1", "--swaps", "0,0,0,2"},
         2,
         "neighbouring"},
        {"a swap that is no swap",
         {"--level", board, "--seed", "1", "--swaps", "0,0,0"},
         2,
         "r1,c1,r2,c2"},
        {"a swap off the board",
         {"--level", board, "--seed", "1", "--swaps", "5,5,5,6"},
         2,
         "leaves the 6 x 6 board"},
        {"an unknown argument", {"--level", board, "--fast"}, 2, "unknown argument"},
        {"swaps and autoplay",
         {"--level", board, "--seed", "1", "--swaps", "", "--autoplay"},
         2,
         "do not go together"},
        {"a value missing", {"--level"}, 2, "needs a value"},
        {"no such file", {"--level", board + "x", "--seed", "1", "--swaps", ""}, 1, "not found"},
        {"not a level file",
         {"--level", broken, "--seed", "1", "--swaps", ""},
         1,
         "not a level file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Output o = RunCommand(c.args);
        EXPECT_EQ(o.code, c.code);
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        // A backward search from position 0 can match only at the very start, so this asks for a
        // prefix.
        EXPECT_TRUE(o.err.rfind("quillmere replay: ", 0) == 0) << o.err;
    }
}

// The last line is the level's result: a won level once its bonus phase has turned the
// moves left into specials and fired them, a lost one where its window would open.
TEST(ReplayCommandTest, TheLastLineIsTheLevelsResult) {
    // The 1s of the top row line up with the swap of (1, 2) and (0, 2).
    constexpr const char* kBoard = "1 1 2 3\n3 4 1 5\n5 6 2 4\n2 3 4 5\n";
    struct Case {
        const char* name;
        const char* header;
        const char* swaps;
        const char* result;
    };
    // The swap turns the top row 1 1 2 3 into 1 1 1 3, and those three 1s meet "objective: 1 3".
    // With "objective: 6 9" the goal stays unmet: a level of 1 move is then lost, and one of 5
    // moves goes on with 5 - 1 = 4 left. The third star at 300000 is out of reach, which holds the
    // won case at 2 stars.
    const Case cases[] = {
        {"won: the moves left go to the bonus phase",
         "moves: 5\nobjective: 1 3\nstars: 100 200 300000\n", "1,2,0,2", "result: won, 2 stars, "},
        {"out of moves", "moves: 1\nobjective: 6 9\n", "1,2,0,2",
         "result: lost (out of moves), 0 stars, 750 points, 0 moves left\n"},
        {"still playing", "moves: 5\nobjective: 6 9\n", "1,2,0,2",
         "result: not finished, 0 stars, 750 points, 4 moves left\n"},
        {"won with no swap: a level with nothing to collect", "moves: 2\nobjective: 0 0\n", "",
         "result: won, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        std::string error;
        const auto swaps = ReplayCommand::ParseSwaps(c.swaps, error);
        ASSERT_TRUE(swaps) << error;
        const auto level = BoardText::Parse(std::string(c.header) + kBoard);
        ASSERT_TRUE(level.ok()) << level.error();
        ASSERT_EQ(ReplayCommand::Replay(level.value(), 5, *swaps, out, err), 0) << err.str();
        const std::string text = out.str();
        // The two unfinished or lost cases give their whole result line, the won ones only its
        // beginning, as their points are left open.
        const size_t last = text.rfind("result: ");
        ASSERT_NE(last, std::string::npos) << text;
        EXPECT_TRUE(text.substr(last).starts_with(c.result)) << text;
        // A win ends with no moves left however many remained: 4 of 5 in the first case, 2 of 2 in
        // the last.
        if (std::string(c.result).starts_with("result: won")) {
            EXPECT_TRUE(text.ends_with(", 0 moves left\n")) << text;
        }
    }
}

// The autoplay plays the level's own hint swaps to its result; the same seed, the same game. A
// lost level is then given up through its window, and the replay says what that cost.
TEST(ReplayCommandTest, AutoplayPlaysTheLevelToItsResult) {
    engine::TempDataFolder folder;
    const std::string path = (folder.path() / "board.txt").string();
    // With this objective the game of seed 3 is won; the second half of the test leaves it out to
    // turn the same board into a loss.
    std::ofstream(path) << "objective: 2 6\n" << kLevel;
    const Output won = RunCommand({"--level", path, "--seed", "3", "--autoplay"});
    ASSERT_EQ(won.code, 0) << won.err;
    EXPECT_NE(won.out.find("\nresult: won, "), std::string::npos) << won.out;
    // Under autoplay a line of frames follows the result, so the result can't be looked for at the
    // end of the text.
    EXPECT_NE(won.out.find(", 0 moves left\nframes played: "), std::string::npos) << won.out;
    EXPECT_EQ(RunCommand({"--level", path, "--seed", "3", "--autoplay"}).out, won.out);

    // Opening the path again truncates the file, so nothing of the first level remains in it.
    std::ofstream(path) << kLevel;  // nothing to collect but more points than it can give
    const Output lost = RunCommand({"--level", path, "--seed", "3", "--autoplay"});
    ASSERT_EQ(lost.code, 0) << lost.err;
    EXPECT_NE(lost.out.find("\nresult: lost (out of moves), "), std::string::npos) << lost.out;
    // A new player gives the lost level up through its window: one attempt, one life.
    EXPECT_TRUE(
        lost.out.ends_with("given up: out of moves, level failed\n"
                           "lives 5 -> 4, attempts 0 -> 1\n"))
        << lost.out;
    EXPECT_EQ(RunCommand({"--level", path, "--seed", "3", "--autoplay"}).out, lost.out)
        << "each replay starts from a new player";
    // Only a lost level is given up, so the won game must not mention it.
    EXPECT_EQ(won.out.find("given up"), std::string::npos) << won.out;
}

TEST(ReplayCommandTest, PlaysALevelFile) {
    engine::TempDataFolder folder;
    // Only the list of chips is taken from this level, since its 6 x 6 board is too small for a
    // level file.
    LevelDefinition level = BoardText::Parse(kLevel).value();
    const std::string path = (folder.path() / "level.bytes").string();
    // Level files hold boards of 8 to 16 cells a side.
    LevelDefinition eight(8);
    eight.isTile.Fill(true);
    eight.chipId.Fill(-1);
    // Every one of the eight columns gets a creator at its top.
    for (int c = 0; c < 8; ++c) {
        eight.chipCreator(0, c) = true;
    }
    eight.availableChips = level.availableChips;
    eight.objective1 = {1001, 100000};
    eight.moves = 3;
    eight.star1 = 1;
    eight.star2 = 2;
    eight.star3 = 3;
    // The level goes through the writer first, so the command is given a level file's own bytes
    // and not board text.
    const auto bytes = LevelFile{eight, std::nullopt, {}, {}}.Write();
    ASSERT_TRUE(bytes.ok());
    // Binary mode keeps the bytes as they are; text mode would translate newline bytes on Windows.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    // The swaps need not line anything up: the checks ask that the second one is reported and that
    // the run exits with 0.
    const Output o = RunCommand({"--level", path, "--seed", "7", "--swaps", "1,1,1,2;2,2,2,3"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.out.find("swap 2: 2,2 to 2,3"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("points "), std::string::npos);
}

// The sample boards of the level designers and the packaged monster level play, and each move
// says what their thieves, ivy and monster did.
TEST(ReplayCommandTest, TheSampleBoardsPlayAndReportTheirThievesIvyAndMonster) {
    const std::filesystem::path data(QUILLMERE_SOURCE_DATA_DIR);
    // The line is expected after the refused swap, while the piece begins the line directly below
    // "move 1" in the autoplay.
    struct Case {
        const char* file;
        const char* line;
        const char* piece;
    };
    // The ivy pattern stops after the count, so more text may follow on its line; the other two
    // must match to the line's end.
    const Case cases[] = {
        {"LevelsSource/samples/thieves.txt", "\nthieves: 0 moves stolen, 0 in all\n", "thieves"},
        {"LevelsSource/samples/ivy.txt", "\nivy: 8 cells", "ivy"},
        {"Levels/level12.bytes", "\nmonster: health 10 of 10, attacks in 3 moves\n", "monster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Two of these are board texts and one is a level file, and the same --level argument
        // takes both kinds.
        const std::string path = (data / c.file).string();
        const Output played = RunCommand({"--level", path, "--seed", "3", "--autoplay"});
        ASSERT_EQ(played.code, 0) << played.err;
        EXPECT_NE(played.out.find("\nresult: "), std::string::npos) << played.out;
        EXPECT_NE(played.out.find("\nmove 1\n" + std::string(c.piece) + ": "), std::string::npos)
            << "the autoplay's moves report them too\n"
            << played.out;
        // A swap the board does not take still reports the turns of the settled board.
        const Output swapped = RunCommand({"--level", path, "--seed", "3", "--swaps", "6,0,6,1"});
        ASSERT_EQ(swapped.code, 0) << swapped.err;
        EXPECT_NE(swapped.out.find(c.line), std::string::npos) << swapped.out;
    }
}

}  // namespace
