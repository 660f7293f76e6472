/*
 * Drives several game devices and one server through seeded rounds of changes, kills and faulted
 * calls, and keeps the sums that show whether the server's record adds up. SetUp has to come
 * first: it starts the processes and downloads the record that later sums are measured against;
 * PlayRounds, Settle and Download follow. The ledger is fed from two sides, by the proxy's
 * listener on the proxy's threads and by the devices' answers through Note. Devices are worked in
 * Parallel, so the problem list sits behind a mutex.
 */
#include "FaultLoadRun.h"

#include <exception>
#include <stdexcept>
#include <thread>
#include <utility>

namespace faultload {

namespace {

using std::chrono::milliseconds;

// Ticks of the game's clock at 2030-01-01 12:00, where the devices' wall clocks begin.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kClockStart = kUnixEpochTicks + int64_t{1'893'499'200} * kTicksPerSecond;

constexpr const char* kUpdatePath = "/functions/UpdateProfile";

// Real time a device may take to send all it holds once the faults stop: a sync held back
// for 30 s of its clock after a fault, then its chains, on a loaded machine.
constexpr double kSettleSeconds = 180.0;

std::filesystem::path NewFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quillmere-faultload-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    return folder;
}

// A key that is missing or not a boolean reads as false, so an answer has to say outright that it
// is ready or settled.
bool IsTrue(const nlohmann::json& answer, const char* key) {
    const auto found = answer.find(key);
    return found != answer.end() && found->is_boolean() && found->get<bool>();
}

// The subset of `cut` whose deltas add up to `difference`, by its size; nothing when none does.
std::optional<int> SubsetAddingUpTo(const std::vector<Counters>& cut, const Counters& difference) {
    if (cut.size() > 16) {
        return std::nullopt;
    }
    // Each bit of the mask picks one update. With coin deltas 5, 7 and 9 and a difference of 12,
    // masks 1 (5) and 2 (7) fail and mask 3 (5 + 7) returns 2. Counting starts at 1 because
    // Reconcile has already ruled out a difference of zero.
    for (uint32_t mask = 1; mask < (1u << cut.size()); ++mask) {
        Counters sum;
        int size = 0;
        for (size_t i = 0; i < cut.size(); ++i) {
            if ((mask & (1u << i)) != 0) {
                sum += cut[i];
                ++size;
            }
        }
        if (sum == difference) {
            return size;
        }
    }
    return std::nullopt;
}

}  // namespace

// The parameter has been moved from when the later members are built, so they read plan_, which
// must stay declared ahead of them.
FaultLoadRun::FaultLoadRun(RunPlan plan, Database database)
    : plan_(std::move(plan)),
      database_(database),
      folder_(NewFolder()),
      began_(std::chrono::steady_clock::now()),
      random_(plan_.seed),
      ledger_(plan_.devices),
      direct_(plan_.player) {}

// Devices go first so that no new calls come in; resetting the proxy then joins its threads, which
// still call into the ledger. After a SetUp that threw early, the proxy and the server may be
// null.
FaultLoadRun::~FaultLoadRun() {
    for (auto& device : devices_) {
        device->Kill();
    }
    proxy_.reset();
    if (server_) {
        server_->Kill();
    }
    if (!keepFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

double FaultLoadRun::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
}

std::vector<std::string> FaultLoadRun::problems() const {
    std::lock_guard lock(mutex_);
    return problems_;
}

// Takes mutex_, which is not recursive: code that holds it must not call this, nor Note, which may
// end up here.
void FaultLoadRun::Problem(const std::string& what) {
    std::lock_guard lock(mutex_);
    problems_.push_back(what);
}

void FaultLoadRun::Parallel(const std::vector<std::function<void()>>& tasks) {
    std::vector<std::thread> threads;
    for (const std::function<void()>& task : tasks) {
        // The thread refers to the caller's task instead of copying it, which holds because every
        // thread is joined before this returns.
        threads.emplace_back([this, &task] {
            try {
                task();
            } catch (const std::exception& e) {
                // An exception leaving a thread would terminate the process, so it becomes a
                // problem; a caller that needs success has to check problems() afterwards, as
                // SetUp does.
                Problem(e.what());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void FaultLoadRun::Note(int device, const nlohmann::json& answer, bool rounds) {
    const std::string who = "device " + std::to_string(device) + ": ";
    // An error does not end the booking: the same answer can still report changes, which the
    // ledger would otherwise miss.
    if (const auto error = answer.find("error"); error != answer.end()) {
        Problem(who + answer.value("kind", std::string("command")) + ": " + error->dump());
    }
    if (IsTrue(answer, "lockedForSession")) {
        Problem(who + "its sync is locked for the run (a reply it could not read)");
    }
    const auto reported = answer.find("reported");
    if (reported == answer.end()) {
        return;
    }
    if (rounds) {
        ledger_.Reported(device, *reported);
        return;
    }
    // Before the rounds the devices change nothing of their own: the record the server starts
    // from holds all of them.
    const bool nothing = reported->value("coins", 0) == 0 && reported->value("mana", 0) == 0 &&
                         reported->value("levels", nlohmann::json::array()).empty();
    if (!nothing) {
        Problem(who + "reported changes before the rounds: " + reported->dump());
    }
}

void FaultLoadRun::SetUp() {
    // The proxy comes before the devices because each needs its URL. The listener runs on the
    // proxy's connection threads, possibly several at once.
    proxy_ = std::make_unique<FaultProxy>(plan_.devices, plan_.seed,
                                          [this](const Exchange& e) { ledger_.Heard(e); });
    server_ = std::make_unique<ServerProcess>(QUILLMERE_SERVER_BINARY, folder_ / "server",
                                              database_.serverDb());
    std::filesystem::create_directories(folder_ / "server");
    server_->Start();
    proxy_->SetUpstream(server_->port());
    // This client connects to the server's own port, past the proxy, so its downloads are neither
    // faulted nor booked as a device's call.
    direct_.SignIn(server_->port());

    for (int d = 0; d < plan_.devices; ++d) {
        DeviceProcess::Settings settings;
        settings.index = d;
        settings.program = QUILLMERE_SYNC_DEVICE_BINARY;
        settings.dataFolder = folder_ / ("device-" + std::to_string(d));
        settings.logFile = folder_ / ("device-" + std::to_string(d) + ".log");
        settings.serverUrl = proxy_->UrlOf(d);
        settings.player = plan_.player;
        settings.seed = static_cast<uint32_t>(plan_.seed) + 101u * static_cast<uint32_t>(d);
        // Each device's clock a few minutes from the others', as phones' clocks are.
        settings.clockTicks = kClockStart + d * 137 * kTicksPerSecond;
        std::filesystem::create_directories(settings.dataFolder);
        devices_.push_back(std::make_unique<DeviceProcess>(settings));
    }
    std::vector<std::function<void()>> starts;
    for (int d = 0; d < plan_.devices; ++d) {
        starts.push_back([this, d] {
            const nlohmann::json ready = devices_[static_cast<size_t>(d)]->Start();
            if (!IsTrue(ready, "ready")) {
                throw std::runtime_error("device " + std::to_string(d) +
                                         " did not reach the title screen");
            }
            Note(d, ready, false);
        });
    }
    Parallel(starts);
    if (!problems().empty()) {
        throw std::runtime_error("the devices did not start: " + problems().front());
    }

    // The first device's profile goes up whole; the others find it there and take it.
    const auto signIn = [this](int d) {
        DeviceProcess& device = *devices_[static_cast<size_t>(d)];
        const nlohmann::json signedIn = device.Command("signin");
        Note(d, signedIn, false);
        if (!IsTrue(signedIn, "signedIn")) {
            throw std::runtime_error("device " + std::to_string(d) +
                                     " did not sign in: " + signedIn.dump());
        }
        const nlohmann::json synced = device.Command("sync " + std::to_string(kSettleSeconds));
        Note(d, synced, false);
        if (!IsTrue(synced, "settled")) {
            throw std::runtime_error("device " + std::to_string(d) +
                                     " did not sync: " + synced.dump());
        }
    };
    // Runs alone and to its end: started beside the others, it would race them over whose profile
    // becomes the first record.
    signIn(0);
    std::vector<std::function<void()>> others;
    for (int d = 1; d < plan_.devices; ++d) {
        others.push_back([&signIn, d] { signIn(d); });
    }
    Parallel(others);
    if (!problems().empty()) {
        throw std::runtime_error("the devices did not sign in: " + problems().front());
    }
    // The baseline of the later sums. It is read after the devices have synced, so updates logged
    // up to its save timestamp are already in its counters.
    start_ = direct_.Download(server_->port());
}

void FaultLoadRun::PlayRounds() {
    proxy_->SetRates(plan_.faults);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    for (int r = 0; r < plan_.rounds; ++r) {
        // The whole round is drawn before it starts, in one order, so the plan is the seed's.
        std::vector<DeviceRound> rounds(static_cast<size_t>(plan_.devices));
        for (DeviceRound& round : rounds) {
            // With a most of 3 the remainder is 0 to 2, giving 1 to 3 changes; the plan's number
            // has to be at least 1.
            const int changes =
                1 + static_cast<int>(random_() % static_cast<uint64_t>(plan_.mostChangesPerRound));
            for (int c = 0; c < changes; ++c) {
                round.draws.push_back(static_cast<uint32_t>(random_()));
            }
            round.advanceSeconds = static_cast<int64_t>(random_() % 3600);
            // Kind and delay are drawn only for a device that is to be killed, so another kill
            // share also shifts the draws that follow.
            if (share(random_) < plan_.deviceKillShare) {
                round.kill = random_() % 2 == 0 ? DeviceRound::Kill::WithAnswerHeld
                                                : DeviceRound::Kill::AtRandom;
                round.killAfterMs = 20 + static_cast<int>(random_() % 1500);
            }
        }
        // These five are drawn whether or not the server is killed in this round, so the outcome
        // of the first does not move the later draws.
        const bool killServer = share(random_) < plan_.serverKillShare;
        const int killAtMs = static_cast<int>(random_() % 2500);
        const int downMs = 50 + static_cast<int>(random_() % 400);
        // Half the kills strike while an update is at the server: before its commit, between
        // the commit and its log line, or with the answer on its way.
        const bool midUpdate = random_() % 2 == 0;
        const int afterUs = static_cast<int>(random_() % 1500);

        std::vector<std::function<void()>> tasks;
        for (int d = 0; d < plan_.devices; ++d) {
            tasks.push_back(
                [this, d, &rounds] { PlayDeviceRound(d, rounds[static_cast<size_t>(d)]); });
        }
        if (killServer) {
            tasks.push_back([this, killAtMs, downMs, midUpdate, afterUs] {
                if (!midUpdate) {
                    std::this_thread::sleep_for(milliseconds(killAtMs));
                }
                KillAndRestartServer(downMs, midUpdate, afterUs);
            });
        }
        Parallel(tasks);
    }
}

void FaultLoadRun::PlayDeviceRound(int d, const DeviceRound& round) {
    DeviceProcess& device = *devices_[static_cast<size_t>(d)];
    for (const uint32_t draw : round.draws) {
        Note(d, device.Command("change " + std::to_string(draw)), true);
        // Locked only after Note, which may take the same mutex to file a problem.
        std::lock_guard lock(mutex_);
        ++changes_;
    }
    Note(d, device.Advance(round.advanceSeconds), true);
    switch (round.kill) {
        case DeviceRound::Kill::None:
            Note(d, device.Command("sync " + std::to_string(plan_.syncSeconds)), true);
            return;
        case DeviceRound::Kill::WithAnswerHeld: {
            // Killed while its update is stored on the server and the answer is on its way.
            proxy_->HoldNextReply(d, kUpdatePath);
            // Send does not wait for the answer. The hold has to be set up before it, or the
            // update's reply could pass through first.
            device.Send("sync 10");
            const bool held = proxy_->AwaitHeld(d, milliseconds(5000));
            if (held) {
                std::lock_guard lock(mutex_);
                ++deviceKillsHeld_;
            }
            break;
        }
        case DeviceRound::Kill::AtRandom:
            device.Send("sync 10");
            std::this_thread::sleep_for(milliseconds(round.killAfterMs));
            break;
    }
    // A sync that ended before the kill has left its answer waiting; what it reports must be
    // booked before the process goes.
    if (const std::optional<nlohmann::json> answer = device.TakeAnswerIfAny()) {
        Note(d, *answer, true);
    }
    KillAndRestartDevice(d);
}

void FaultLoadRun::KillAndRestartDevice(int d) {
    DeviceProcess& device = *devices_[static_cast<size_t>(d)];
    device.Kill();
    // Releases a held reply, whose connection thread would otherwise wait on and keep the device
    // from going quiet, and clears a hold that no reply has met, which could catch one of the next
    // life.
    proxy_->DropHeld(d);
    // Whatever the dead device still had under way ends before its next life begins, so that
    // every answer is booked to the life that got it.
    std::this_thread::sleep_for(milliseconds(30));
    if (!proxy_->AwaitDeviceQuiet(d, milliseconds(60000))) {
        Problem("device " + std::to_string(d) + ": its calls did not end after its kill");
    }
    // The order matters to the ledger: the old life is closed before the new process can make a
    // call, and the queue found on disk is handed over before Note books what the new life
    // reports.
    ledger_.DeviceKilled(d);
    const nlohmann::json ready = device.Start();
    if (!IsTrue(ready, "ready")) {
        Problem("device " + std::to_string(d) + " did not come back after its kill");
    }
    QueueOnDisk disk;
    disk.timestamp = ready.value("diskTimestamp", int64_t{0});
    disk.inRequest = ready.value("diskInRequest", false);
    disk.request = ReadRequestCopy(ready.value("diskRequest", nlohmann::json::object()));
    ledger_.DeviceRestarted(d, disk);
    Note(d, ready, true);
    std::lock_guard lock(mutex_);
    ++deviceKills_;
}

void FaultLoadRun::KillAndRestartServer(int downMs, bool midUpdate, int afterUs) {
    // When no update arrives within 5 s the kill goes ahead at once, without the short delay.
    if (midUpdate && proxy_->AwaitCallAtServer(kUpdatePath, milliseconds(5000))) {
        std::this_thread::sleep_for(std::chrono::microseconds(afterUs));
    }
    // Nothing new reaches the server from here until its record has been read again.
    proxy_->SetUpstream(0);
    server_->Kill();
    // Needs no lock: a round has at most one task that kills the server, and Parallel joins it
    // before the next round.
    ++serverKills_;
    // The proxy keeps a call without an answer counted until the ledger has heard of it, so after
    // this wait the ledger knows the updates the kill cut short.
    if (!proxy_->AwaitNoneAtServer(milliseconds(60000))) {
        Problem("calls to the killed server did not end");
    }
    // While the killed server's sessions live, a commit of theirs could still land after Reconcile
    // has read the record.
    if (!database_.AwaitServerSessionsGone(60.0)) {
        Problem("the database kept the killed server's sessions");
    }
    std::this_thread::sleep_for(milliseconds(downMs));
    server_->Start();
    // The proxy still turns calls away here, so no device's update can slip in between the
    // record's download and the reading of the log.
    Reconcile();
    proxy_->SetUpstream(server_->port());
}

void FaultLoadRun::Reconcile() {
    const std::vector<Counters> cut = ledger_.TakeCutUpdates();
    const ServerRecord record = direct_.Download(server_->port());
    // Sums what is accounted for: the starting record, what earlier kills left without a line, and
    // logged updates newer than the start. From 100 coins with 20 and 5 logged, a record of 132
    // leaves a difference of 7; a cut update that carried 7 explains it.
    Counters logged = start_.counters + unlogged_;
    for (const StoredUpdate& update : ServerLog().updates) {
        if (update.saveTimestamp > start_.saveTimestamp) {
            logged += update.deltas;
        }
    }
    const Counters difference = record.counters - logged;
    if (difference.IsZero()) {
        return;
    }
    // Killed between a commit and its log line: the update is stored, its answer lost.
    if (const std::optional<int> count = SubsetAddingUpTo(cut, difference)) {
        ledger_.StoredWithoutLogLine(difference, *count);
        // Carried into the next reckoning, or the same difference would turn up again after a
        // later kill.
        unlogged_ += difference;
        return;
    }
    Problem("after a server kill the record differs from what its log says by " +
            difference.ToString() + ", which no update the kill cut short adds up to");
    // Added even though unexplained, so that one discrepancy is reported once and a later kill is
    // judged by its own effect.
    unlogged_ += difference;
}

void FaultLoadRun::Settle() {
    proxy_->SetRates({});
    // Sized before the threads start: each writes only its own element, so they need no lock.
    finalStates_.assign(static_cast<size_t>(plan_.devices), nlohmann::json::object());
    const std::string sync = "sync " + std::to_string(kSettleSeconds);
    const auto settle = [this, &sync](int d, bool check) {
        DeviceProcess& device = *devices_[static_cast<size_t>(d)];
        if (check) {
            Note(d, device.Command("resume"), true);
        }
        // The wait is longer than the 180 s the device is given to settle, so a slow device can
        // still answer that it did not.
        const nlohmann::json answer = device.Command(sync, std::chrono::minutes(5));
        Note(d, answer, true);
        const bool settled = IsTrue(answer, "settled") && IsTrue(answer, "authenticated") &&
                             !IsTrue(answer, "pending") && !IsTrue(answer, "inRequest");
        if (!settled) {
            Problem("device " + std::to_string(d) +
                    " was left with something to send: " + answer.dump());
        }
        finalStates_[static_cast<size_t>(d)] = answer;
    };
    // Two passes with a join between them: no device comes back from the background until the
    // first pass has ended for all, so its check can see the others' changes. The second pass
    // overwrites the final states.
    for (const bool check : {false, true}) {
        std::vector<std::function<void()>> tasks;
        for (int d = 0; d < plan_.devices; ++d) {
            tasks.push_back([&settle, d, check] { settle(d, check); });
        }
        Parallel(tasks);
    }
    std::vector<std::function<void()>> quits;
    for (int d = 0; d < plan_.devices; ++d) {
        quits.push_back([this, d] {
            DeviceProcess& device = *devices_[static_cast<size_t>(d)];
            const nlohmann::json answer = device.Command("quit");
            if (!IsTrue(answer, "quit")) {
                Problem("device " + std::to_string(d) + " did not quit: " + answer.dump());
            }
            // An empty status also differs from 0, so a process that gave no exit status is a
            // problem as well.
            if (const std::optional<int> status = device.AwaitExit(std::chrono::minutes(1));
                status != 0) {
                Problem("device " + std::to_string(d) + " ended with status " +
                        (status ? std::to_string(*status) : std::string("none (killed)")));
            }
        });
    }
    Parallel(quits);
}

ServerRecord FaultLoadRun::Download() const {
    return direct_.Download(server_->port());
}

}  // namespace faultload
