// How long the game's cloud sync takes end to end: a signed-in game (the application object, the
// sync manager, the backend and social-network clients over HTTP, on a headless engine) against
// quillmere-server on a loopback port, over SQLite in a temporary folder, with a second device
// on the same account that changes the server between two chains. Each chain is timed from the
// frame it starts to the frame its last reply has been applied:
//
//   Update                  a level won (coins, the level's result) -> IsValidProfile ->
//                           UpdateProfile -> the reply's timestamp kept
//   DownloadAndMerge        the other device stored a change; the check on resume ->
//                           IsValidProfile -> DownloadProfile -> the merge
//   DownloadSendAndMerge    the same, with a level won here meanwhile -> IsValidProfile (the
//                           server is newer) -> IsValidProfile -> DownloadProfile ->
//                           UpdateProfile -> the merge with the deltas added
//
// Frames run back to back, so the figures are the network, the server, the disk and the game's
// own work; a game at 60 frames a second adds up to a frame for each reply on top. The game's
// data folder and the server's file are in the temporary folder (TMPDIR), so on a disk every
// durability barrier of the chain (the game's before it sends its queue, the server's commit)
// costs what it costs there; on a tmpfs what is left is the rest. Besides the mean, each chain
// reports its median, 95th percentile and slowest time in milliseconds.
//
//     make bench-sync
//     make bench-sync ARGS="--benchmark_filter=Update --benchmark_repetitions=3"
//     TMPDIR=/dev/shm make bench-sync
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FirebaseManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "services/ServiceHub.h"
#include "services/backend/HttpBackend.h"
#include "services/http/GameServerSettings.h"
#include "services/social/HeadlessSocialLoginPresenter.h"
#include "services/social/ServerSocialNetwork.h"
#include "tests/services/LoopbackGameServer.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kPlayer = "Wren";
// The player has come this far before signing in: a whole profile of this many levels goes up
// at the first check and comes down at every download.
constexpr int kLevelsPassed = 120;
// No chain of a loopback server takes anywhere near this; one that does has stalled.
constexpr auto kChainLimit = std::chrono::seconds(20);
constexpr int kChains = 300;

// quillmere-server over a SQLite file in a temporary folder of its own, on a free loopback
// port, in this process; its log goes nowhere.
class BenchServer {
public:
    BenchServer()
        : nowhere_(nullptr),
          server_(std::filesystem::temp_directory_path() /
                      ("quillmere-sync-bench-" + std::to_string(::getpid())),
                  nowhere_) {}

    int port() const { return server_.port(); }
    std::string url() const { return server_.url(); }

private:
    std::ostream nowhere_;
    game_server_testing::LoopbackGameServer server_;
};

// The same player on another device, straight to the server: each change it stores makes the
// server newer than the game.
class SecondDevice {
public:
    SecondDevice(int port, const std::string& player) : client_("127.0.0.1", port) {
        client_.set_keep_alive(true);
        const auto social =
            client_.Post("/social/login", json{{"name", player}}.dump(), "application/json");
        if (!social || social->status != 200) {
            return;
        }
        const std::string socialToken = json::parse(social->body).at("accessToken");
        const auto backend =
            client_.Post("/auth/signInWithSocialToken", json{{"accessToken", socialToken}}.dump(),
                         "application/json");
        if (backend && backend->status == 200) {
            token_ = json::parse(backend->body).at("token");
        }
    }

    bool signedIn() const { return !token_.empty(); }

    // The server's new timestamp, nothing when it did not store the change.
    std::optional<int64_t> AddCoins(int coins) {
        const json update = {{"data",
                              {{"profileData", {{"coins", coins}}},
                               {"levelsData", json::object()},
                               {"maxLevel", kLevelsPassed}}}};
        const auto reply =
            client_.Post("/functions/UpdateProfile", {{"Authorization", "Bearer " + token_}},
                         update.dump(), "application/json");
        if (!reply || reply->status != 200) {
            return std::nullopt;
        }
        return json::parse(reply->body).at("result").at("saveTimestamp").get<int64_t>();
    }

private:
    httplib::Client client_;
    std::string token_;
};

// The game on this device, signed in from its login as a player does it: the social network's
// login by name, then the backend's sign-in with its token; the first check has put the whole
// profile on the server. The clients go before the engine, as at the end of the game.
class SignedInGame {
public:
    explicit SignedInGame(const std::string& url) {
        const services::http::GameServerSettings settings{url, std::chrono::seconds(15)};
        services::ServiceHub::SetBackend(
            std::make_unique<services::backend::HttpBackend>(settings));
        services::ServiceHub::SetSocial(std::make_unique<services::social::ServerSocialNetwork>(
            settings, std::make_unique<services::social::HeadlessSocialLoginPresenter>(kPlayer)));
        PersistenceObject::CreateObject(runner_.engine(), {});
        runner_.Step();
        PlayEarlierLevels();

        services::ServiceHub::Social().LogIn(
            [this](services::social::LoginResult result) { loggedIn_ = result.error.empty(); });
        if (!RunUntil([this] { return loggedIn_; })) {
            return;
        }
        DatabaseManager::instance().AuthenticateWithFacebook(
            [this](bool error) { signInFailed_ = error; });
        DatabaseManager& sync = DatabaseManager::instance();
        ready_ = RunUntil([&] {
                     return signInFailed_ == false &&
                            FirebaseManager::instance().ReadyAndAuthenticated() &&
                            !sync.mustCheckProfileOnServer && Idle();
                 }) &&
                 sync.transactions.timestamp > 0;
    }
    ~SignedInGame() {
        services::ServiceHub::SetBackend(nullptr);
        services::ServiceHub::SetSocial(nullptr);
        services::ServiceHub::SetWeb(nullptr);
    }
    SignedInGame(const SignedInGame&) = delete;
    SignedInGame& operator=(const SignedInGame&) = delete;

    bool ready() const { return ready_; }

    // Runs frames back to back until `done` holds after one; false when it did not within the
    // limit.
    bool RunUntil(const std::function<bool()>& done) {
        const Clock::time_point giveUp = Clock::now() + kChainLimit;
        while (!done()) {
            if (Clock::now() > giveUp) {
                return false;
            }
            runner_.Step();
            std::this_thread::yield();
        }
        return true;
    }

    // No chain runs and no call is out.
    static bool Idle() {
        const DatabaseManager& sync = DatabaseManager::instance();
        return !sync.busy && !sync.signingIn && sync.callsInFlight == 0;
    }

    // A locked sync would end no chain: a fault or an unreadable reply came.
    static bool Locked() {
        const DatabaseManager& sync = DatabaseManager::instance();
        return sync.lockedForSession || sync.lockedForTime > 0.0f;
    }

    // What the end of a won level reports, as the level does it: its coins, its result, the
    // profile saved, then the two changes queued.
    void WinLevel(int level, int coins) {
        ProfileManager& profiles = ProfileManager::instance();
        Profile& profile = profiles.profile;
        profile.coins += coins;
        LevelStats& stats = profile.levelStats[static_cast<size_t>(level)];
        stats.passed = true;
        stats.stars = std::max(stats.stars, 2);
        stats.bestScore += 10;
        profiles.Save();
        DatabaseManager::instance().DeltaEvent(TQD::COINS, coins);
        DatabaseManager::instance().ProgressionEvent(TQP::LEVEL, level);
    }

private:
    static void PlayEarlierLevels() {
        ProfileManager& profiles = ProfileManager::instance();
        for (int level = 1; level <= kLevelsPassed; ++level) {
            LevelStats& stats = profiles.profile.levelStats[static_cast<size_t>(level)];
            stats.passed = true;
            stats.stars = 1 + level % 3;
            stats.bestScore = 1000 + 37 * level;
            stats.attempts = level % 4;
        }
        profiles.Save();
    }

    engine::HeadlessRunner runner_;
    bool loggedIn_ = false;
    std::optional<bool> signInFailed_;
    bool ready_ = false;
};

// The figures of every chain of one run, in milliseconds.
class ChainTimes {
public:
    void Add(Clock::duration chain) {
        ms_.push_back(std::chrono::duration<double, std::milli>(chain).count());
    }

    void Report(benchmark::State& state) {
        if (ms_.empty()) {
            return;
        }
        std::vector<double> sorted = ms_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double share) {
            const size_t index =
                static_cast<size_t>(share * static_cast<double>(sorted.size() - 1));
            return sorted[index];
        };
        double sum = 0.0;
        for (const double ms : sorted) {
            sum += ms;
        }
        state.counters["mean_ms"] = sum / static_cast<double>(sorted.size());
        state.counters["p50_ms"] = at(0.50);
        state.counters["p95_ms"] = at(0.95);
        state.counters["max_ms"] = sorted.back();
    }

private:
    std::vector<double> ms_;
};

// Runs one timed chain: `start` begins it on this frame, and it has ended once the sync is idle
// again with a timestamp other than the one before.
bool TimeChain(benchmark::State& state, SignedInGame& game, ChainTimes& times,
               const std::function<void()>& start) {
    DatabaseManager& sync = DatabaseManager::instance();
    const int64_t before = sync.transactions.timestamp;
    const Clock::time_point begun = Clock::now();
    start();
    const bool ended = game.RunUntil([&] {
        return SignedInGame::Locked() || (sync.transactions.timestamp != before &&
                                          !sync.mustCheckProfileOnServer && SignedInGame::Idle());
    });
    const Clock::duration took = Clock::now() - begun;
    if (!ended || SignedInGame::Locked()) {
        state.SkipWithError(ended ? "a call failed and the sync locked itself"
                                  : "a chain did not end");
        return false;
    }
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    times.Add(took);
    return true;
}

void Update(benchmark::State& state, SignedInGame& game) {
    ChainTimes times;
    int chain = 0;
    for (auto _ : state) {
        // Levels played again, so that the profile the other chains download stays the same.
        const int level = 1 + chain++ % kLevelsPassed;
        if (!TimeChain(state, game, times, [&] { game.WinLevel(level, 15); })) {
            return;
        }
    }
    times.Report(state);
}

// Each chain merges a change of the other device: the game's coins must come out as the
// server holds them.
void DownloadAndMerge(benchmark::State& state, SignedInGame& game, SecondDevice& other,
                      bool winLevelMeanwhile) {
    ChainTimes times;
    DatabaseManager& sync = DatabaseManager::instance();
    for (auto _ : state) {
        const int32_t coinsBefore = ProfileManager::instance().profile.coins;
        const std::optional<int64_t> stored = other.AddCoins(3);
        if (!stored) {
            state.SkipWithError("the other device's change was not stored");
            return;
        }
        const bool ended = TimeChain(state, game, times, [&] {
            if (winLevelMeanwhile) {
                game.WinLevel(1 + static_cast<int>(*stored % kLevelsPassed), 5);
            } else {
                // What a return from the background asks for.
                sync.mustCheckProfileOnServer = true;
            }
        });
        if (!ended) {
            return;
        }
        const int32_t expected = coinsBefore + 3 + (winLevelMeanwhile ? 5 : 0);
        if (ProfileManager::instance().profile.coins != expected ||
            (!winLevelMeanwhile && sync.transactions.timestamp != *stored)) {
            state.SkipWithError("the merge did not take the other device's coins");
            return;
        }
    }
    times.Report(state);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const BenchServer server;
    const engine::TempDataFolder folder;
    {
        SignedInGame game(server.url());
        SecondDevice other(server.port(), kPlayer);
        if (!game.ready() || !other.signedIn()) {
            std::cerr << "sync bench: the game did not sign in to the server at " << server.url()
                      << "\n";
            return 1;
        }
        benchmark::RegisterBenchmark("SyncChain/Update",
                                     [&](benchmark::State& state) { Update(state, game); })
            ->UseManualTime()
            ->Iterations(kChains)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            "SyncChain/DownloadAndMerge",
            [&](benchmark::State& state) { DownloadAndMerge(state, game, other, false); })
            ->UseManualTime()
            ->Iterations(kChains)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            "SyncChain/DownloadSendAndMerge",
            [&](benchmark::State& state) { DownloadAndMerge(state, game, other, true); })
            ->UseManualTime()
            ->Iterations(kChains)
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
