// UpdateProfile throughput of quillmere-server with 50 devices calling at once, each on a
// kept-alive connection of its own, over real HTTP on a loopback port: on SQLite (one file,
// synchronous commits) and on PostgreSQL (QUILLMERE_TEST_POSTGRES_URL; `make bench-server`
// starts a throwaway cluster with fsync on). Two loads: every device its own player, and all
// fifty on one player's record, which the row lock serialises.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/PostgresStorage.h"
#include "server/QuillmereServer.h"
#include "server/SqliteStorage.h"

namespace {

using nlohmann::json;

// Also the number of signed-in players and of benchmark threads, so that every thread index has a
// token of its own.
constexpr int kClients = 50;

// The record each player uploads before the timing starts: 120 passed levels keyed "L_1" to
// "L_120", with the score following the number, so level 7 holds 1007.
json WholeProfile() {
    json levels = json::object();
    for (int n = 1; n <= 120; ++n) {
        levels["L_" + std::to_string(n)] = {{"PS", true}, {"AT", 1}, {"BS", 1000 + n}, {"ST", 2}};
    }
    return {{"userData", {{"language", "English"}, {"maxLevel", 120}}},
            {"profileData",
             {{"coins", 500},
              {"mana", 100},
              {"powerup1", 1},
              {"powerup2", 1},
              {"powerup3", 1},
              {"powerup4", 1},
              {"powerup5", 1},
              {"removeAds", false},
              {"monster", 3},
              {"daylyRewardState", "3|1|638000000000000000|637990000000000000"},
              {"missionState",
               {{"missionType", 1},
                {"missionId", 4},
                {"missionRewardsSets", "1,2,3"},
                {"missionTresholds", "5,10,15"},
                {"actMissionValue", 3},
                {"missionEndTimestamp", 1767225600000},
                {"missionSuccess", false}}}}},
            {"levelsData", levels}};
}

// What one level end sends: coins, mana and the level's stats.
std::string UpdateBody(int level) {
    return json{{"data",
                 {{"profileData", {{"coins", 15}, {"mana", 3}}},
                  {"levelsData",
                   {{std::to_string(level), {{"PS", true}, {"AT", 2}, {"BS", 4000}, {"ST", 3}}}}},
                  {"maxLevel", 121}}}}
        .dump();
}

// A server over one database with fifty signed-in players who have uploaded their profiles.
class BenchServer {
public:
    // Starts the server, then signs the players in one after another over a single client. Each
    // step needs the reply before it: the social login gives an access token, the backend sign-in
    // trades that for its own token, and the profile upload is authorised with the latter.
    explicit BenchServer(std::unique_ptr<server::ServerStorage> storage)
        : storage_(std::move(storage)), log_(logText_) {
        server::ServerSettings settings;
        // Port 0 asks the system for a free port; Start() returns the one to connect to.
        settings.port = 0;
        // One worker per kept-alive connection, and some to spare.
        settings.threads = kClients + 14;
        server_ = std::make_unique<server::QuillmereServer>(*storage_, settings, log_);
        port_ = server_->Start();
        httplib::Client client("127.0.0.1", port_);
        const std::string profile = json{{"data", WholeProfile()}}.dump();
        for (int i = 0; i < kClients; ++i) {
            // The process id keeps the names of one run apart from those of another in a database
            // that outlives the run.
            const std::string name =
                "bench-" + std::to_string(i) + "-" + std::to_string(::getpid());
            auto social =
                client.Post("/social/login", json{{"name", name}}.dump(), "application/json");
            const std::string socialToken = json::parse(social->body)["accessToken"];
            auto backend =
                client.Post("/auth/signInWithSocialToken",
                            json{{"accessToken", socialToken}}.dump(), "application/json");
            // Pushed in client order, so the index in tokens_ is the client's number.
            tokens_.push_back(json::parse(backend->body)["token"]);
            client.Post("/functions/AddNewProfile", {{"Authorization", "Bearer " + tokens_.back()}},
                        profile, "application/json");
        }
    }

    int port() const { return port_; }
    // There is no range check: client must be from 0 to kClients - 1.
    const std::string& token(int client) const { return tokens_[client]; }

private:
    // The order of the members matters. The log is built on logText_, and the server uses both the
    // storage and the log, so it is declared after them and destroyed before them.
    std::unique_ptr<server::ServerStorage> storage_;
    std::ostringstream logText_;
    server::ServerLog log_;
    std::unique_ptr<server::QuillmereServer> server_;
    int port_ = 0;
    std::vector<std::string> tokens_;
};

// The SQLite file's folder, removed once the server over it has gone.
class BenchFolder {
public:
    BenchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("quillmere-server-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        // The overload with an error code does not throw on a failed removal, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Both statics are built on the first call, while other benchmark threads arriving here wait, and
// both SQLite loads share them. The folder is declared first so that it is destroyed last, after
// the server has let go of its file.
BenchServer* SqliteServer() {
    static BenchFolder folder;
    static BenchServer server(
        std::make_unique<server::SqliteStorage>(folder.path() / "server.sqlite"));
    return &server;
}

// Null when the address is unset or empty, which RunUpdates turns into a skipped benchmark.
BenchServer* PostgresServer() {
    const char* address = std::getenv("QUILLMERE_TEST_POSTGRES_URL");
    if (address == nullptr || *address == '\0') {
        return nullptr;
    }
    static BenchServer server(std::make_unique<server::PostgresStorage>(address));
    return &server;
}

// Runs once in every benchmark thread. All that stands before the loop, including the first call's
// server start and sign-ins, is outside the measured time.
void RunUpdates(benchmark::State& state, BenchServer* bench, bool onePlayer) {
    if (bench == nullptr) {
        state.SkipWithError("QUILLMERE_TEST_POSTGRES_URL is not set: run `make bench-server`");
        return;
    }
    // One client per thread, kept across iterations, so that the loop measures updates and not a
    // new connection for each.
    httplib::Client client("127.0.0.1", bench->port());
    client.set_keep_alive(true);
    // Without this, small writes could be held back waiting for an acknowledgement, and that delay
    // would be counted.
    client.set_tcp_nodelay(true);
    const httplib::Headers auth = {
        {"Authorization", "Bearer " + bench->token(onePlayer ? 0 : state.thread_index())}};
    // Thread 0 sends level 1 and thread 49 level 50; the body is built once, so a thread repeats
    // the same update.
    const std::string body = UpdateBody(1 + state.thread_index() % 120);
    for (auto _ : state) {
        const auto reply = client.Post("/functions/UpdateProfile", auth, body, "application/json");
        if (!reply || reply->status != 200) {
            const std::string why = reply ? "an update was refused with " +
                                                std::to_string(reply->status) + ": " + reply->body
                                          : "no reply: " + httplib::to_string(reply.error());
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(why.c_str());
            break;
        }
    }
    // The library adds up the threads' counts, so the rate shown is that of all fifty clients
    // together.
    state.SetItemsProcessed(state.iterations());
}

void BM_UpdateProfile_Sqlite(benchmark::State& state) {
    RunUpdates(state, SqliteServer(), false);
}
void BM_UpdateProfile_Sqlite_OnePlayer(benchmark::State& state) {
    RunUpdates(state, SqliteServer(), true);
}
void BM_UpdateProfile_Postgres(benchmark::State& state) {
    RunUpdates(state, PostgresServer(), false);
}
void BM_UpdateProfile_Postgres_OnePlayer(benchmark::State& state) {
    RunUpdates(state, PostgresServer(), true);
}

// The threads mostly wait for replies, so the rate has to be taken over wall time; CPU time would
// make it look far higher.
BENCHMARK(BM_UpdateProfile_Sqlite)->Threads(kClients)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_UpdateProfile_Sqlite_OnePlayer)->Threads(kClients)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_UpdateProfile_Postgres)->Threads(kClients)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_UpdateProfile_Postgres_OnePlayer)->Threads(kClients)->UseRealTime()->MinTime(3.0);

}  // namespace
