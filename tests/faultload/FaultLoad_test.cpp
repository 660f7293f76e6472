// The cloud sync's fault and load suite: several headless game processes on one account
// against a real quillmere-server, through a proxy that drops replies and faults calls, while
// the server and the devices are killed and started again. Afterwards the server holds every
// change the devices made, each once, plus the updates it stored whose answer never reached
// their device for good (the protocol has those sent again, so they count twice), and each
// level's highest result.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "FaultLoadRun.h"

namespace faultload {
namespace {

std::string Figures(const FaultLoadRun& run, const ServerRecord& record, const Counters& lost,
                    int lostCount, const Counters& unexplained) {
    const CallFigures calls = run.ledger().calls();
    const ServerLogRecord log = run.ServerLog();
    int storedInRounds = 0;
    for (const StoredUpdate& update : log.updates) {
        storedInRounds += update.saveTimestamp > run.start().saveTimestamp ? 1 : 0;
    }
    std::ostringstream out;
    out << "FaultLoad on " << run.databaseName() << ": " << run.plan().devices << " devices, "
        << run.plan().rounds << " rounds, seed " << run.plan().seed << ", "
        << static_cast<int>(run.seconds()) << " s\n"
        << "  changes made: " << run.changes() << " (" << run.ledger().made().ToString() << "; "
        << run.ledger().levels().size() << " levels played)\n"
        << "  calls through the proxy: " << calls.calls
        << ", update answers delivered: " << calls.updatesAnswered << "\n"
        << "  faulted calls: " << calls.answered500 + calls.closedBeforeForwarding << " ("
        << calls.answered500 << " answered 500, " << calls.closedBeforeForwarding
        << " closed before forwarding), dropped replies: " << calls.droppedReplies
        << ", calls that met the server down: " << calls.metServerDown << "\n"
        << "  server kills: " << run.serverKills() << " (" << calls.cutByServerKill
        << " calls cut short), device kills: " << run.deviceKills() << " ("
        << run.deviceKillsWithAnswerHeld() << " with an update's answer held, "
        << run.ledger().lostWithKilledDevices() << " answers lost with a killed device)\n"
        << "  updates stored: " << storedInRounds
        << ", replies lost after a stored update: " << lostCount << " (" << lost.ToString()
        << "), of which stored without a log line: " << run.ledger().storedWithoutLogLine() << "\n"
        << "  server: " << record.counters.ToString() << " = start "
        << run.start().counters.ToString() << " + made + counted twice\n"
        << "  lost changes: " << (unexplained.IsZero() ? "0" : unexplained.ToString()) << "\n";
    // A device whose last update went up right after another device's keeps its own view until
    // the next download; the server's record is what counts.
    int inStep = 0;
    std::string outOfStep;
    for (size_t d = 0; d < run.finalStates().size(); ++d) {
        const nlohmann::json& state = run.finalStates()[d];
        const nlohmann::json& profile = state.value("profile", nlohmann::json::object());
        Counters shown;
        shown.coins = profile.value("coins", int64_t{0});
        shown.mana = profile.value("mana", int64_t{0});
        const auto powerups = profile.value("powerups", std::vector<int64_t>(5, 0));
        for (size_t k = 0; k < shown.powerups.size() && k < powerups.size(); ++k) {
            shown.powerups[k] = powerups[k];
        }
        if (shown == record.counters) {
            ++inStep;
        } else {
            outOfStep +=
                "; device " + std::to_string(d) + " off by " + (shown - record.counters).ToString();
        }
    }
    out << "  devices showing the server's counters at the end: " << inStep << " of "
        << run.finalStates().size() << outOfStep << "\n";
    return out.str();
}

class FaultLoadTest : public ::testing::TestWithParam<Database> {
protected:
    void SetUp() override {
        // A device or server that dies mid-write must not end the suite with it.
        std::signal(SIGPIPE, SIG_IGN);
        if (GetParam() == Database::Postgres && TestDatabase::PostgresBase().empty()) {
            GTEST_SKIP() << "QUILLMERE_TEST_POSTGRES_URL is not set: run through "
                            "scripts/with-test-postgres.sh (ctest's FaultLoad.Postgres does)";
        }
    }
};

TEST_P(FaultLoadTest, EveryChangeReachesTheServerOnceThroughKillsDropsAndFaults) {
    RunPlan plan;
    // CI plays the one fixed seed; another explores other runs.
    if (const char* seed = std::getenv("QUILLMERE_FAULTLOAD_SEED"); seed != nullptr) {
        plan.seed = std::strtoull(seed, nullptr, 10);
    }
    FaultLoadRun run(plan, GetParam());
    try {
        run.SetUp();
    } catch (const std::exception& e) {
        run.KeepFolder();
        FAIL() << e.what() << "; logs kept in " << run.folder();
    }
    run.PlayRounds();
    run.Settle();
    const ServerRecord record = run.Download();

    int lostCount = 0;
    const Counters lost =
        run.ledger().LostAnswers(run.ServerLog().updates, run.start().saveTimestamp, &lostCount);
    const Counters expected = run.start().counters + run.ledger().made() + lost;
    std::cout << Figures(run, record, lost, lostCount, expected - record.counters);

    for (const std::string& problem : run.problems()) {
        ADD_FAILURE() << problem;
    }
    EXPECT_EQ(run.ServerLog().wholeProfiles, 1) << "only the first device's profile went up whole";
    EXPECT_GT(run.ledger().calls().updatesAnswered, 0);
    EXPECT_EQ(record.counters, expected)
        << "server " << record.counters.ToString() << ", expected " << expected.ToString();

    // Each level: the highest of each field any device reported, over what the server started
    // with; no level nobody played.
    std::map<int, LevelResult> levels = run.start().levels;
    for (const auto& [number, reported] : run.ledger().levels()) {
        levels[number].Raise(reported);
    }
    for (const auto& [number, want] : levels) {
        const auto found = record.levels.find(number);
        const LevelResult stored = found != record.levels.end() ? found->second : LevelResult{};
        EXPECT_TRUE(found != record.levels.end() && stored == want)
            << "level " << number << ": server "
            << (found != record.levels.end() ? stored.ToString() : std::string("none"))
            << ", reported " << want.ToString();
    }
    EXPECT_EQ(record.levels.size(), levels.size());
    EXPECT_EQ(record.monster, std::max(run.start().monster, run.ledger().monster()));
    EXPECT_EQ(record.removeAds, run.start().removeAds || run.ledger().removeAdsBought());

    // QUILLMERE_FAULTLOAD_KEEP=1 keeps the logs of a passing run too.
    if (HasFailure() || std::getenv("QUILLMERE_FAULTLOAD_KEEP") != nullptr) {
        run.KeepFolder();
        std::cout << "logs kept in " << run.folder() << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, FaultLoadTest, ::testing::Values(Database::Sqlite),
                         [](const auto&) { return "Sqlite"; });
INSTANTIATE_TEST_SUITE_P(Postgres, FaultLoadTest, ::testing::Values(Database::Postgres),
                         [](const auto&) { return "Postgres"; });

}  // namespace
}  // namespace faultload
