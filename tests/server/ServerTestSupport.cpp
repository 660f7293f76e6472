/*
 * Gives server tests a throwaway database, a real server in the same process and ready-made JSON
 * arguments. TestStorage creates its file or schema under a random name and removes it when it is
 * destroyed. RunningServer starts a server over such a storage and sends it real HTTP requests:
 * Call goes through Post, and SignIn chains two posts, feeding the token of the first into the
 * second. Replies come back as plain HttpReply values, so a test can check failures too.
 */
#include "ServerTestSupport.h"

#include <httplib.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <random>

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace server::testing {

namespace {

// A random 64-bit number keeps test processes that run side by side from sharing a folder or
// schema.
std::string RandomSuffix() {
    std::random_device device;
    std::uniform_int_distribution<uint64_t> draw;
    return std::to_string(draw(device));
}

// Opens a connection for one statement and closes it again. Only PGRES_COMMAND_OK counts as
// success, so a statement that returns rows would throw.
void RunOnPostgres(const std::string& address, const std::string& sql) {
    PGconn* connection = PQconnectdb(address.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // The text belongs to the connection, so it is copied before PQfinish frees it. PQfinish
        // is due even when connecting failed.
        const std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("cannot reach the test PostgreSQL: " + message);
    }
    PGresult* result = PQexec(connection, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    if (!ok) {
        throw std::runtime_error("test PostgreSQL refused " + sql + ": " + message);
    }
}

}  // namespace

// GoogleTest makes this part of the test's name, where only letters, digits and underscores may
// stand.
std::string StorageKindName(const ::testing::TestParamInfo<StorageKind>& info) {
    return info.param == StorageKind::Sqlite ? "Sqlite" : "Postgres";
}

// A missing PostgreSQL address leaves storage_ null and fills why_, which leads to a skip; an
// address that does not answer throws instead.
TestStorage::TestStorage(StorageKind kind) : kind_(kind) {
    if (kind == StorageKind::Sqlite) {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmere-server-test-" + RandomSuffix());
        std::filesystem::create_directories(folder_);
        storage_ = std::make_unique<SqliteStorage>(folder_ / "server.sqlite");
        return;
    }
    const char* base = std::getenv("QUILLMERE_TEST_POSTGRES_URL");
    if (base == nullptr || *base == '\0') {
        why_ = "QUILLMERE_TEST_POSTGRES_URL is not set: run through scripts/with-test-postgres.sh";
        return;
    }
    // The leading letter is needed because an unquoted SQL name cannot start with a digit.
    schema_ = "t" + RandomSuffix();
    RunOnPostgres(base, "CREATE SCHEMA " + schema_);
    // Every connection of this storage works in the test's own schema.
    address_ = std::string(base) + "?options=-csearch_path%3D" + schema_;
    // %3D is an encoded equals sign: schema t42 gives "?options=-csearch_path%3Dt42" after the
    // base address. The base must therefore come without a query part of its own.
    storage_ = std::make_unique<PostgresStorage>(address_);
}

TestStorage::~TestStorage() {
    // The storage goes first, so that its own hold on the database ends before the file or schema
    // is removed.
    storage_.reset();
    if (kind_ == StorageKind::Sqlite) {
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing out of a destructor.
        std::filesystem::remove_all(folder_, ignored);
    } else if (!schema_.empty()) {
        // An exception leaving a destructor would end the whole test program, so a failed drop is
        // swallowed.
        try {
            RunOnPostgres(std::getenv("QUILLMERE_TEST_POSTGRES_URL"),
                          "DROP SCHEMA " + schema_ + " CASCADE");
        } catch (const std::exception&) {
            // The cluster goes with the run anyway.
        }
    }
}

std::unique_ptr<ServerStorage> TestStorage::Reopen() const {
    if (kind_ == StorageKind::Sqlite) {
        return std::make_unique<SqliteStorage>(folder_ / "server.sqlite");
    }
    return std::make_unique<PostgresStorage>(address_);
}

RunningServer::RunningServer(ServerStorage& storage, MillisClock clock, ServerSettings settings)
    : serverLog_(log_) {
    // Port 0 lets the system pick a free port, whatever the caller's settings say; Start returns
    // the one it got.
    settings.port = 0;
    server_ = std::make_unique<QuillmereServer>(storage, settings, serverLog_, std::move(clock));
    port_ = server_->Start();
}

RunningServer::~RunningServer() {
    server_.reset();
}

namespace {

HttpReply ToReply(const httplib::Result& result) {
    HttpReply reply;
    // The result is empty when no HTTP answer arrived at all; -1 keeps that apart from every real
    // status.
    if (!result) {
        reply.status = -1;
        return reply;
    }
    reply.status = result->status;
    reply.contentType = result->get_header_value("Content-Type");
    reply.body = result->body;
    return reply;
}

httplib::Headers Bearer(const std::string& token) {
    // An empty token sends no Authorization header at all, which is how tests call without signing
    // in.
    if (token.empty()) {
        return {};
    }
    return {{"Authorization", "Bearer " + token}};
}

}  // namespace

HttpReply RunningServer::Post(const std::string& path, const std::string& body,
                              const std::string& bearer) const {
    httplib::Client client("127.0.0.1", port_);
    return ToReply(client.Post(path, Bearer(bearer), body, "application/json"));
}

HttpReply RunningServer::Get(const std::string& path, const std::string& bearer) const {
    httplib::Client client("127.0.0.1", port_);
    return ToReply(client.Get(path, Bearer(bearer)));
}

HttpReply RunningServer::Call(const std::string& name, const nlohmann::json& data,
                              const std::string& bearer) const {
    return Post("/functions/" + name, nlohmann::json{{"data", data}}.dump(), bearer);
}

SignedIn RunningServer::SignIn(const std::string& name) const {
    SignedIn out;
    const HttpReply social = Post("/social/login", nlohmann::json{{"name", name}}.dump());
    // EXPECT with an early return stands in for ASSERT, which cannot be used in a function that
    // returns a value. If the second step is refused, the social fields are filled and the backend
    // ones stay empty.
    EXPECT_EQ(social.status, 200) << social.body;
    if (social.status != 200) {
        return out;
    }
    out.socialToken = social.Json().at("accessToken");
    out.socialId = social.Json().at("userId");
    const HttpReply backend = Post("/auth/signInWithSocialToken",
                                   nlohmann::json{{"accessToken", out.socialToken}}.dump());
    EXPECT_EQ(backend.status, 200) << backend.body;
    if (backend.status != 200) {
        return out;
    }
    out.backendToken = backend.Json().at("token");
    out.userId = backend.Json().at("userId");
    return out;
}

nlohmann::json MissionStateJson() {
    return {{"missionType", 1},
            {"missionId", 4},
            {"missionRewardsSets", "4,5,6"},
            {"missionTresholds", "5,10,15"},
            {"actMissionValue", 3},
            {"missionEndTimestamp", int64_t{1767225600000}},
            {"missionSuccess", false}};
}

nlohmann::json WholeProfileArgument(int coins, int mana) {
    return {{"userData", {{"language", "English"}, {"maxLevel", 2}}},
            {"profileData",
             {{"coins", coins},
              {"mana", mana},
              {"powerup1", 1},
              {"powerup2", 2},
              {"powerup3", 3},
              {"powerup4", 4},
              {"powerup5", 5},
              {"removeAds", false},
              {"monster", 2},
              {"daylyRewardState", "3|1|638000000000000000|637990000000000000"},
              {"missionState", MissionStateJson()}}},
            {"levelsData",
             {{"L_1", {{"PS", true}, {"AT", 0}, {"BS", 1200}, {"ST", 3}}},
              {"L_2", {{"PS", true}, {"AT", 2}, {"BS", 900}, {"ST", 1}}}}}};
}

nlohmann::json UpdateArgument(nlohmann::json profileData, nlohmann::json levelsData, int maxLevel) {
    // An argument left out arrives as JSON null and is sent as an empty object:
    // UpdateArgument({{"coins", 5}}) gives "levelsData":{} and "maxLevel":0 beside the coins.
    if (profileData.is_null()) {
        profileData = nlohmann::json::object();
    }
    if (levelsData.is_null()) {
        levelsData = nlohmann::json::object();
    }
    return {{"profileData", profileData}, {"levelsData", levelsData}, {"maxLevel", maxLevel}};
}

}  // namespace server::testing
