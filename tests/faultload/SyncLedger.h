#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "Counters.h"
#include "FaultProxy.h"
#include "LevelResult.h"
#include "StoredUpdates.h"

namespace faultload {

// How the calls of a run fared, for the report.
struct CallFigures {
    int calls = 0;
    int answered500 = 0;
    int closedBeforeForwarding = 0;
    int droppedReplies = 0;
    int heldForDeviceKill = 0;
    int metServerDown = 0;
    int cutByServerKill = 0;
    int updatesAnswered = 0;
};

// What an update carries, as far as telling two apart goes: its counters, ad removal,
// monster and the numbers of its levels.
struct UpdateContent {
    Counters deltas;
    int64_t removeAds = 0;
    int64_t monster = 0;
    std::set<int> levels;

    bool operator==(const UpdateContent&) const = default;
};

// What a device's queue held on the disk as it started again after a kill.
struct QueueOnDisk {
    int64_t timestamp = 0;
    bool inRequest = false;
    UpdateContent request;
};

// The suite's account of a run: what the devices reported to their syncs while signed in
// (the changes they have to send), which of the server's answers to an update reached a device
// for good, and the calls the proxy saw. A stored update counts twice on the server exactly
// when its answer never reached its device for good: the device sends its values again.
//
// An answer reached a device for good when the device lived on. A device that was killed had
// taken in for good every answer but the last it got: its sync puts the queue on the disk
// before each update goes out. The last one it had taken in too when it sent another update
// after it, when its queue on the disk holds that answer's stamp, or when the queue holds no
// request copy, or another one than that update's: otherwise the update goes out again.
// Safe from any thread.
class SyncLedger {
public:
    explicit SyncLedger(int devices);

    // From the proxy, for every call.
    void Heard(const Exchange& exchange);
    // From every answer of a device: what it reported to its sync since its last answer.
    void Reported(int device, const nlohmann::json& reported);

    // The device was killed and nothing of it is still under way; its answers since its last
    // start wait for its next start to be judged.
    void DeviceKilled(int device);
    // It started again with `disk` in its queue on the disk.
    void DeviceRestarted(int device, const QueueOnDisk& disk);

    // The updates the server died under since the last call: each may or may not have been
    // stored, and with or without its log line.
    std::vector<Counters> TakeCutUpdates();
    // Updates found stored without their log line (the server was killed between the commit
    // and the line): their answers were lost too.
    void StoredWithoutLogLine(const Counters& deltas, int count);

    // The deltas of the stored updates (of `stored`, later than `after`) whose answer never
    // reached a device for good, with those stored without a line; and how many.
    Counters LostAnswers(const std::vector<StoredUpdate>& stored, int64_t after, int* count) const;

    Counters made() const;
    int reports() const;
    std::map<int, LevelResult> levels() const;
    int64_t monster() const;
    bool removeAdsBought() const;
    CallFigures calls() const;
    int storedWithoutLogLine() const;
    // Update answers that reached a device killed before its queue took them in.
    int lostWithKilledDevices() const;

private:
    // One update a device sent, answered or not.
    struct UpdateCall {
        uint64_t arrival = 0;
        UpdateContent content;
        // The stamp of its answer, when the device got one.
        std::optional<int64_t> answered;
    };
    struct DeviceAnswers {
        // The updates of the device's life since its last start.
        std::vector<UpdateCall> sinceStart;
        // Those of its last life, killed, waiting for its next start.
        std::vector<UpdateCall> ofKilledLife;
    };

    mutable std::mutex mutex_;
    std::vector<DeviceAnswers> devices_;
    std::set<int64_t> forGood_;
    std::set<int64_t> lostWithKilledDevice_;
    std::vector<Counters> cut_;
    Counters unlogged_;
    int unloggedCount_ = 0;
    Counters made_;
    int reports_ = 0;
    std::map<int, LevelResult> levels_;
    int64_t monster_ = 0;
    int64_t removeAds_ = 0;
    CallFigures calls_;
};

// What an UpdateProfile call's body carries; nothing for another body.
std::optional<UpdateContent> ReadUpdateContent(const std::string& body);
// A device's report of its request copy ({"coins", "mana", "powerups", "removeAds", "monster",
// "levels"}).
UpdateContent ReadRequestCopy(const nlohmann::json& report);
// The saveTimestamp of a function's answer; nothing when it has none.
std::optional<int64_t> AnswerStamp(const std::string& body);

}  // namespace faultload
