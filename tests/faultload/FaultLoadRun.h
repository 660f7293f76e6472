#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DeviceProcess.h"
#include "DirectClient.h"
#include "FaultProxy.h"
#include "ServerProcess.h"
#include "SyncLedger.h"
#include "TestDatabase.h"

namespace faultload {

// How hard a run is: the same plan, the same seed, the same faults at the same calls of each
// device (what the devices' calls meet in real time varies a little with the machine).
struct RunPlan {
    int devices = 4;
    int rounds = 24;
    uint64_t seed = 20240611;
    std::string player = "FaultLoad";
    FaultRates faults{0.08, 0.06, 0.06};
    // Share of the rounds in which the server is killed, at a random moment of the round.
    double serverKillShare = 0.45;
    // Share of the device rounds that end with the device killed: half of them while the
    // answer to its update is held, half at a random moment of its sync.
    double deviceKillShare = 0.15;
    int mostChangesPerRound = 3;
    // Real time each device syncs for after its changes (it may not be done: the next round
    // goes on from there).
    double syncSeconds = 2.0;
};

// Several devices on one account against one real server, through the fault proxy: the
// server killed and started again on the same database, devices killed and started again on
// their data folders, replies dropped and calls faulted; then, faults off, every device left
// with nothing to send.
class FaultLoadRun {
public:
    FaultLoadRun(RunPlan plan, Database database);
    ~FaultLoadRun();
    FaultLoadRun(const FaultLoadRun&) = delete;
    FaultLoadRun& operator=(const FaultLoadRun&) = delete;

    // The server, the proxy and the devices, each signed in from its title screen; the first
    // device's profile is the record the server starts from.
    void SetUp();
    void PlayRounds();
    // Faults off and the server left up: each device syncs until it has nothing left to send,
    // then each comes back from the background once (its check downloads the newest record),
    // then each quits.
    void Settle();

    ServerRecord Download() const;
    const ServerRecord& start() const { return start_; }
    const SyncLedger& ledger() const { return ledger_; }
    // Each device's last answer of Settle.
    const std::vector<nlohmann::json>& finalStates() const { return finalStates_; }
    // What went wrong on the way (a change the game did not get through, a device stuck, a
    // record that its log does not explain); empty in a sound run.
    std::vector<std::string> problems() const;
    // Everything the server logged, from each of its starts.
    ServerLogRecord ServerLog() const { return ReadServerLogs(server_->logFiles()); }
    int serverKills() const { return serverKills_; }
    int deviceKills() const { return deviceKills_; }
    int deviceKillsWithAnswerHeld() const { return deviceKillsHeld_; }
    int changes() const { return changes_; }
    const RunPlan& plan() const { return plan_; }
    const char* databaseName() const { return database_.name(); }
    const std::filesystem::path& folder() const { return folder_; }
    double seconds() const;
    // The run's folder stays for whoever reads the logs of a failed run.
    void KeepFolder() { keepFolder_ = true; }

private:
    struct DeviceRound {
        std::vector<uint32_t> draws;
        int64_t advanceSeconds = 0;
        enum class Kill { None, WithAnswerHeld, AtRandom } kill = Kill::None;
        int killAfterMs = 0;
    };

    void PlayDeviceRound(int device, const DeviceRound& round);
    void KillAndRestartDevice(int device);
    // `midUpdate`: the kill waits (a while at most) for an update to be at the server, and
    // strikes `afterUs` microseconds after it went there.
    void KillAndRestartServer(int downMs, bool midUpdate, int afterUs);
    // After a server kill: the record must be what its log says, but for updates the kill cut
    // short that were stored without their line.
    void Reconcile();
    // Takes an answer in: what it reported, and whether it tells of a problem.
    void Note(int device, const nlohmann::json& answer, bool rounds);
    void Problem(const std::string& what);
    // Runs each task on a thread of its own; a task that throws is a problem.
    void Parallel(const std::vector<std::function<void()>>& tasks);

    RunPlan plan_;
    TestDatabase database_;
    std::filesystem::path folder_;
    bool keepFolder_ = false;
    std::chrono::steady_clock::time_point began_;
    std::mt19937_64 random_;
    SyncLedger ledger_;
    std::unique_ptr<FaultProxy> proxy_;
    std::unique_ptr<ServerProcess> server_;
    DirectClient direct_;
    std::vector<std::unique_ptr<DeviceProcess>> devices_;
    ServerRecord start_;
    std::vector<nlohmann::json> finalStates_;
    Counters unlogged_;

    mutable std::mutex mutex_;
    std::vector<std::string> problems_;
    int serverKills_ = 0;
    int deviceKills_ = 0;
    int deviceKillsHeld_ = 0;
    int changes_ = 0;
};

}  // namespace faultload
