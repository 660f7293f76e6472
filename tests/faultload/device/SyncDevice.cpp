// quillmere-sync-device: one device of the cloud sync's fault and load suite. It is the game,
// headless: the application object with its real sync driver, backend client and social
// client, on the data folder of QUILLMERE_DATA_HOME and the server of QUILLMERE_SERVER_URL,
// on a wall clock that stands still until told to move. The suite plays the player through
// commands on standard input, one a line, and reads one JSON answer a line on standard output;
// the game's log goes to standard error.
//
//   quillmere-sync-device --seed N --clock TICKS --player NAME
//
//   signin          the title's login button, then the login window's sign-in
//   change DRAW     one change of the player's, chosen by DRAW (DeviceChanges)
//   sync SECONDS    frames until the sync has nothing left to do, for at most SECONDS
//   resume          the game goes to the background and comes back (the sync checks again)
//   advance SECONDS the wall clock moves on
//   state           the profile and the sync's state
//   quit            the game goes to the background and ends
//
// Its first line, before any command, says what the sync's queue held on the disk as the
// process started ({"diskTimestamp", "diskInRequest", "diskRequest"}: its stamp and its request
// copy), read before the game reads it: after a kill that tells whether the request in flight
// goes out again.

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "DeviceChanges.h"
#include "SyncTally.h"
#include "app/FirebaseManager.h"
#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "app/ServiceTemplates.h"
#include "app/login/WindowLogin.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/TransactionsQueueFile.h"
#include "app/title/TitleScreenController.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/platform/Log.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "services/ServiceHub.h"
#include "services/social/HeadlessSocialLoginPresenter.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Real time the start and the sign-in may take on a loaded machine under the sanitizers.
constexpr double kStartSeconds = 120.0;
constexpr double kSignInSeconds = 60.0;

struct Arguments {
    uint32_t seed = 1;
    int64_t clockTicks = engine::DateTime(2030, 1, 1, 12).Ticks();
    std::string player = "Player";
};

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<Arguments> ParseArguments(int argc, char** argv) {
    Arguments parsed;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        const bool ok = name == "--seed"     ? ParseNumber(value, parsed.seed)
                        : name == "--clock"  ? ParseNumber(value, parsed.clockTicks)
                        : name == "--player" ? (parsed.player = value, !value.empty())
                                             : false;
        if (!ok) {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0) {
        return std::nullopt;
    }
    return parsed;
}

// What the queue held on the disk, before anything of this run touched it.
json QueueOnDisk() {
    const engine::DataFolder& folder = engine::DataFolder::Default();
    json disk = {{"diskTimestamp", 0}, {"diskInRequest", false}};
    if (!folder.Exists(TransactionsQueueFile::kFileName)) {
        return disk;
    }
    const auto bytes = folder.Read(TransactionsQueueFile::kFileName);
    if (!bytes) {
        disk["diskError"] = bytes.error();
        return disk;
    }
    const auto file = TransactionsQueueFile::Read(*bytes);
    if (!file) {
        disk["diskError"] = file.error().message;
        return disk;
    }
    const TransactionsQueue& queue = file->queue;
    disk["diskTimestamp"] = queue.timestamp;
    disk["diskInRequest"] = queue.AnyTransactionsInRequest();
    disk["diskRequest"] = {
        {"coins", queue.coinsInRequest},
        {"mana", queue.manaInRequest},
        {"powerups",
         {queue.powerup1InRequest, queue.powerup2InRequest, queue.powerup3InRequest,
          queue.powerup4InRequest, queue.powerup5InRequest}},
        {"removeAds", queue.removeAdsInRequest},
        {"monster", queue.monsterInRequest},
        {"levels", queue.levelsInRequest}};
    return disk;
}

TitleScreenController* Title(engine::Engine& engine) {
    engine::GameObject* root = engine.Find(TitleScreenController::kScene);
    return root != nullptr ? root->GetComponent<TitleScreenController>() : nullptr;
}

class SyncDevice {
public:
    SyncDevice(const Arguments& arguments, int answers)
        : arguments_(arguments),
          answers_(answers),
          runner_(engine::EngineConfig{arguments.seed}),
          changes_([this](const std::function<bool()>& done, double seconds) {
              return RunUntil(done, seconds);
          }) {}

    int Run() {
        json ready = QueueOnDisk();
        DatabaseManager::logingEnabled = true;
        runner_.SetWallClock(engine::DateTime(arguments_.clockTicks, engine::DateTimeKind::Local));
        services::ServiceHub::SetSocial(services::ServiceHub::MakeLocalSocialNetwork(
            std::make_unique<services::social::HeadlessSocialLoginPresenter>(arguments_.player)));
        engine::Engine& engine = runner_.engine();
        GameScenes::Register(engine);
        ServiceTemplates::Register(engine);
        if (!engine.scenes().LoadScene(GameScenes::FirstScene())) {
            Answer({{"error", "no first scene"}});
            return 1;
        }
        ready["ready"] = RunUntil(DeviceChanges::OnTitleScreen, kStartSeconds);
        Answer(WithState(std::move(ready)));

        std::string line;
        while (std::getline(std::cin, line)) {
            const size_t space = line.find(' ');
            const std::string command = line.substr(0, space);
            const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
            if (command == "quit") {
                break;
            }
            Answer(Dispatch(command, argument));
        }
        Quit();
        Answer({{"quit", true}});
        return 0;
    }

private:
    json Dispatch(const std::string& command, const std::string& argument) {
        double seconds = 0.0;
        uint32_t draw = 0;
        if (command == "signin") {
            return WithState(SignIn());
        }
        if (command == "change" && ParseNumber(argument, draw)) {
            json made = changes_.Make(draw);
            // The frame's late step saves the queue with the reports the change made; the
            // answer goes once both files are on the disk.
            runner_.Step();
            OnDisk();
            return WithState(std::move(made));
        }
        if (command == "sync" && ParseNumber(argument, seconds)) {
            return WithState({{"settled", RunUntil([this] { return DriverSettled(); }, seconds)}});
        }
        if (command == "resume") {
            runner_.engine().SetApplicationPaused(true);
            runner_.engine().SetApplicationPaused(false);
            runner_.Step();
            return WithState({});
        }
        if (command == "advance" && ParseNumber(argument, seconds)) {
            runner_.AdvanceWallClock(engine::TimeSpan::FromSeconds(seconds));
            return WithState({});
        }
        if (command == "state") {
            return WithState({});
        }
        return {{"error", "unknown command: " + command + " " + argument}};
    }

    // As the player does it: the title's login button opens the login window, whose sign-in
    // asks the social network (its dialog answers with the player's name by itself here) and
    // then the backend.
    json SignIn() {
        TitleScreenController* title = Title(runner_.engine());
        if (title == nullptr) {
            return {{"error", "not on the title screen"}};
        }
        title->LoginClicked();
        WindowLogin* login = title->loginWindow.get();
        if (login == nullptr ||
            !RunUntil([login] { return login->gameObject().activeSelf(); }, kSignInSeconds)) {
            return {{"error", "the login window did not open"}};
        }
        runner_.Step(30);
        login->LoginWithFacebookClicked();
        const bool ended = RunUntil(
            [login] {
                return login->loginResult != WindowLogin::kNoResult &&
                       !login->gameObject().activeSelf();
            },
            kSignInSeconds);
        const bool signedIn = ended && login->loginResult == WindowLogin::kSuccess &&
                              FirebaseManager::instance().ReadyAndAuthenticated();
        return {{"signedIn", signedIn}};
    }

    // Nothing left for the sync to do: signed in, no chain running and no call out, nothing
    // pending or in a request, no check due. A sync locked for the run counts as settled too
    // (it will do nothing more); the state says so.
    bool DriverSettled() const {
        const DatabaseManager& sync = DatabaseManager::instance();
        if (sync.lockedForSession) {
            return true;
        }
        return FirebaseManager::instance().ReadyAndAuthenticated() && !sync.busy &&
               !sync.signingIn && sync.callsInFlight == 0 && !sync.mustCheckProfileOnServer &&
               !sync.mustSaveTransactions && !sync.transactions.IsAnyFieldsToSend() &&
               !sync.transactions.AnyTransactionsInRequest();
    }

    // Frames as fast as they go while nothing is awaited from elsewhere, so that a sync held
    // back for 30 s of the game's real clock waits no longer than its frames take; paced by
    // the real time while a call is out, so that its answer has time to come. Everything
    // handed to the file worker is on the disk when it returns.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(seconds));
        bool held = true;
        while (!done()) {
            if (Clock::now() > end) {
                held = false;
                break;
            }
            runner_.Step();
            if (Waiting()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        OnDisk();
        return held;
    }

    static void OnDisk() {
        if (const engine::Status durable = engine::FileWorker::Default().WaitDurable(); !durable) {
            engine::Log::Error("sync device: not on the disk: " + durable.error());
        }
    }

    // Something answers in real time: a backend call, the sign-in, the social network's
    // login, or the backend client's start-up check.
    bool Waiting() const {
        const DatabaseManager& sync = DatabaseManager::instance();
        const FirebaseManager& backend = FirebaseManager::instance();
        const services::social::SocialNetwork& social = services::ServiceHub::Social();
        return sync.callsInFlight > 0 || sync.signingIn || !backend.Ready() ||
               (ProfileManager::instance().profile.onlineProfile && !backend.Authenticated()) ||
               (social.IsInitialized() && !social.IsLoggedIn() && !backend.Authenticated());
    }

    // The answer's own fields, then the device's state and what the game reported to the
    // sync since the last answer.
    json WithState(json answer) {
        const DatabaseManager& sync = DatabaseManager::instance();
        const Profile& profile = ProfileManager::instance().profile;
        json reported = tally_.Take();
        json levels = json::object();
        for (const int32_t level : reported["levels"]) {
            const LevelStats& stats = profile.levelStats[static_cast<size_t>(level)];
            levels[std::to_string(level)] = {{"PS", stats.passed},
                                             {"AT", stats.attempts},
                                             {"BS", stats.bestScore},
                                             {"ST", stats.stars}};
        }
        reported["levelStats"] = std::move(levels);
        if (!answer.is_object()) {
            answer = json::object();
        }
        answer["reported"] = std::move(reported);
        answer["online"] = profile.onlineProfile;
        answer["userId"] = profile.onlineProfileId;
        answer["authenticated"] = FirebaseManager::instance().ReadyAndAuthenticated();
        answer["timestamp"] = sync.transactions.timestamp;
        answer["pending"] = sync.transactions.IsAnyFieldsToSend();
        answer["inRequest"] = sync.transactions.AnyTransactionsInRequest();
        answer["lockedForSession"] = sync.lockedForSession;
        answer["profile"] = {{"coins", profile.coins},
                             {"mana", profile.mana},
                             {"powerups", profile.powerups},
                             {"removeAds", profile.removeAds},
                             {"monster", profile.lastDestroyedMonsterId}};
        return answer;
    }

    void Answer(const json& answer) {
        const std::string line = answer.dump() + "\n";
        size_t written = 0;
        while (written < line.size()) {
            const ssize_t n = ::write(answers_, line.data() + written, line.size() - written);
            if (n <= 0) {
                return;
            }
            written += static_cast<size_t>(n);
        }
    }

    // As the game ends: to the background (which puts every state file on the disk), then the
    // services with worker threads of their own end before the engine does.
    void Quit() {
        runner_.engine().SetApplicationPaused(true);
        services::ServiceHub::SetBackend(nullptr);
        services::ServiceHub::SetSocial(nullptr);
        services::ServiceHub::SetWeb(nullptr);
        services::ServiceHub::SetEventAnalytics(nullptr);
        services::ServiceHub::SetNotifications(nullptr);
        static_cast<void>(engine::FileWorker::Default().WaitDurable());
    }

    Arguments arguments_;
    int answers_;
    SyncTally tally_;
    engine::HeadlessRunner runner_;
    DeviceChanges changes_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = ParseArguments(argc, argv);
    if (!arguments) {
        std::cerr << "usage: quillmere-sync-device --seed N --clock TICKS --player NAME\n";
        return 2;
    }
    // The answers keep standard output to themselves: whatever else the game might print goes
    // to standard error with its log.
    const int answers = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    SyncDevice device(*arguments, answers);
    return device.Run();
}
