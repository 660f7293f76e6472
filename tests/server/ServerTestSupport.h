#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "server/QuillmereServer.h"
#include "server/ServerLog.h"
#include "server/ServerStorage.h"

namespace server::testing {

// The two databases every storage and route test runs on.
enum class StorageKind { Sqlite, Postgres };

std::string StorageKindName(const ::testing::TestParamInfo<StorageKind>& info);

// A fresh, empty storage of one kind, removed afterwards: a SQLite file in a temporary folder,
// or a schema of its own in the PostgreSQL cluster of QUILLMERE_TEST_POSTGRES_URL (which
// scripts/with-test-postgres.sh starts). Without that address `available()` is false and
// `why()` says so; the tests skip, and the database run of ctest fails on any skip.
class TestStorage {
public:
    explicit TestStorage(StorageKind kind);
    ~TestStorage();

    bool available() const { return storage_ != nullptr; }
    const std::string& why() const { return why_; }
    ServerStorage& storage() { return *storage_; }
    // A second storage over the same database, as a restarted server would open.
    std::unique_ptr<ServerStorage> Reopen() const;

private:
    StorageKind kind_;
    std::filesystem::path folder_;
    std::string schema_;
    std::string address_;
    std::string why_;
    std::unique_ptr<ServerStorage> storage_;
};

// A clock that tests move by hand; starts at `start` ms.
class ManualClock {
public:
    explicit ManualClock(int64_t start) : now_(start) {}
    int64_t operator()() const { return now_.load(); }
    void Set(int64_t ms) { now_ = ms; }
    MillisClock AsClock() {
        return [this] { return now_.load(); };
    }

private:
    std::atomic<int64_t> now_;
};

struct HttpReply {
    int status = 0;
    std::string contentType;
    std::string body;
    nlohmann::json Json() const { return nlohmann::json::parse(body); }
};

// One signed-in player: the social token, the backend token and ids.
struct SignedIn {
    std::string socialToken;
    std::string socialId;
    std::string backendToken;
    std::string userId;
};

// A real server on a free loopback port over a TestStorage, with its log kept for the test.
class RunningServer {
public:
    RunningServer(ServerStorage& storage, MillisClock clock, ServerSettings settings = {});
    ~RunningServer();

    int port() const { return port_; }
    std::string LogText() const { return log_.str(); }

    HttpReply Post(const std::string& path, const std::string& body,
                   const std::string& bearer = "") const;
    HttpReply Get(const std::string& path, const std::string& bearer = "") const;
    // POST /functions/<name> with {"data": data}.
    HttpReply Call(const std::string& name, const nlohmann::json& data,
                   const std::string& bearer) const;
    // Signs `name` in to the social stand-in and then to the backend; fails the test if either
    // is refused.
    SignedIn SignIn(const std::string& name) const;

private:
    std::ostringstream log_;
    ServerLog serverLog_;
    std::unique_ptr<QuillmereServer> server_;
    int port_ = 0;
};

// Arguments of the functions in their wire forms.
nlohmann::json WholeProfileArgument(int coins = 100, int mana = 50);
nlohmann::json UpdateArgument(nlohmann::json profileData, nlohmann::json levelsData = {},
                              int maxLevel = 0);
nlohmann::json MissionStateJson();

}  // namespace server::testing
