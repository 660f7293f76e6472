/*
 * Runs the title screen: it fits the art to the screen, follows the profile's login state, answers
 * the buttons and decides when a popup may open. Start lays everything out and sends the version
 * request, whose reply only raises a flag. Update acts on that flag later, after checking that
 * nothing else holds the screen and that no pushed rewards are waiting. Once Play has been
 * clicked, the buttons and popups stay quiet while the curtain loads the next scene.
 */
#include "app/title/TitleScreenController.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/AnalyticsManager.h"
#include "app/Fader.h"
#include "app/OpenURLInNewTab.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/login/WindowLogin.h"
#include "app/notifications/NotificationsManager.h"
#include "app/title/ServerAddress.h"
#include "app/title/WindowNewVersionInfo.h"
#include "app/ui/UIOverlay.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/random/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sounds.h"
#include "meta/notifications/NotificationRewardPopup.h"
#include "services/ServiceHub.h"

namespace {

// Narrower than 10:16 a tall screen squeezes the characters and buttons down from the top and
// the logo in from both ends; wider than 16:9 a wide screen brings the characters in from the
// sides.
constexpr float kTallestRatio = 0.625f;
constexpr float kWidestRatio = 1.7777778f;

// The query that keeps caches from answering the version check: 1 to 99999999.
constexpr int kCacheBreakerEnd = 100000000;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A 32-bit integer with white space around it, as a version's part.
std::optional<int32_t> ParsePart(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // std::from_chars takes no leading plus, so it is stripped here. A minus behind it would then
    // be accepted, which is why "+-5" is refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Refuses an empty part, a number beyond 32 bits such as 2147483648, and anything left over
    // after the digits, as in "5b".
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Exactly three parts, each a number; nothing otherwise.
std::optional<std::array<int32_t, 3>> ParseVersion(std::string_view text) {
    std::array<int32_t, 3> parts{};
    size_t count = 0;
    for (;;) {
        const size_t dot = text.find('.');
        // Without a further dot, `dot` is npos and substr yields the whole rest, which makes this
        // the last part. An empty part, as in "1..2" or "1.2.", fails in ParsePart.
        const std::optional<int32_t> part = ParsePart(text.substr(0, dot));
        if (!part || count == parts.size()) {
            return std::nullopt;
        }
        parts[count++] = *part;
        if (dot == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    if (count != parts.size()) {
        return std::nullopt;
    }
    return parts;
}

// An unset or vanished layer is skipped, here and in the two anchor helpers below.
void SwitchOn(const engine::Ref<engine::ui::RectTransform>& layer, bool on) {
    if (engine::ui::RectTransform* rect = layer.get()) {
        rect->gameObject().SetActive(on);
    }
}

void SetUpperAnchor(const engine::Ref<engine::ui::RectTransform>& layer, float vertical) {
    if (engine::ui::RectTransform* rect = layer.get()) {
        rect->SetAnchorMax({1.0f, vertical});
    }
}

void SetAnchors(const engine::Ref<engine::ui::RectTransform>& layer, engine::Vector2 min,
                engine::Vector2 max) {
    if (engine::ui::RectTransform* rect = layer.get()) {
        rect->SetAnchors(min, max);
    }
}

// Asks for activity in the hierarchy, so an object that is itself on under a parent that is off
// counts as off.
bool IsOn(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* found = object.get();
    return found != nullptr && found->activeInHierarchy();
}

}  // namespace

bool TitleScreenController::CompareVersions(std::string_view remote, std::string_view local) {
    const auto theirs = ParseVersion(remote);
    const auto ours = ParseVersion(local);
    // An unreadable reply, such as an error page in place of a version, counts as not newer and so
    // opens no window.
    if (!theirs || !ours) {
        return false;
    }
    for (size_t i = 0; i < theirs->size(); ++i) {
        // The first differing part decides, as numbers rather than text: "1.10.0" is newer than
        // "1.9.5" because 10 > 9, and the last part is never looked at. Equal versions fall
        // through to false.
        if ((*theirs)[i] != (*ours)[i]) {
            return (*theirs)[i] > (*ours)[i];
        }
    }
    return false;
}

std::string TitleScreenController::VersionFileUrl() {
    const std::string server = ServerAddress();
    // An empty address must stay empty, as GetLastVersionNumber tells by it that there is no
    // server to ask; appending the path would hide that.
    return server.empty() ? std::string() : server + std::string(kVersionFilePath);
}

void TitleScreenController::Start() {
    Resize();
    GetLastVersionNumber(VersionFileUrl());
    // Set before UpdateLoginButtons, which reads it, and kept as the state Update compares
    // against.
    logedIn = ProfileManager::instance().profile.onlineProfile;
    UpdateLoginButtons();
    AnalyticsManager::LogTitleScreenSceneLoaded();
    if (!kWebBuild) {
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlayMusic(sound->map);
        }
    }
}

// The query only has to differ from one check to the next to get past caches. It is drawn from
// a generator of its own, seeded by the wall clock, so that the boards a run's seed deals stay
// the same whether or not the game came through the title screen.
void TitleScreenController::GetLastVersionNumber(const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("TitleScreen: the version check failed: the game has no server");
        return;
    }
    const auto ticks = static_cast<uint64_t>(engine().wallClock().UtcNow().Ticks());
    // Folds the upper half of the 64-bit tick count into the lower, so both halves contribute to
    // the 32-bit seed.
    engine::Random breakers(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
    const int cacheBreaker = breakers.Range(1, kCacheBreakerEnd);
    services::ServiceHub::Web().Get(
        url + "?p=" + std::to_string(cacheBreaker), kVersionCheckTimeLimit,
        [self = engine::Ref<TitleScreenController>(this)](services::web::WebResponse reply) {
            if (!reply.ok) {
                engine::Log::Warning("TitleScreen: the version check failed: " + reply.error);
                return;
            }
            TitleScreenController* title = self.get();
            if (title != nullptr && CompareVersions(reply.body, engine::Application::version())) {
                // Only the flag is set here; the window waits for Update, because a popup or the
                // curtain may be up when the reply comes.
                title->mustShowNewVersionWindow = true;
            }
        });
}

// The layout and the login buttons are kept current even while popups are held or Play has been
// clicked; the early returns below hold back only rewards and the version window.
void TitleScreenController::Update() {
    const engine::Screen& screen = engine().screen();
    if (lastScreenSize !=
        engine::Vector2{static_cast<float>(screen.width()), static_cast<float>(screen.height())}) {
        Resize();
    }
    const bool online = ProfileManager::instance().profile.onlineProfile;
    if (online != logedIn) {
        logedIn = online;
        UpdateLoginButtons();
    }
    if (playClicked || PopupsHeld()) {
        return;
    }
    // Paying rewards ends this frame's work, so the version window is considered in a later frame
    // at the earliest, after PopupsHeld has been asked again. Its flag stays raised meanwhile.
    if (GrantPushedRewards()) {
        return;
    }
    if (mustShowNewVersionWindow) {
        if (WindowNewVersionInfo* window = newVersionWindow.get()) {
            window->gameObject().SetActive(true);
        }
        // Lowered after one attempt, so a window the player has closed is not opened again the
        // next frame.
        mustShowNewVersionWindow = false;
    }
}

bool TitleScreenController::PopupsHeld() const {
    if (IsOn(uiLocker) || IsOn(chestUiLocker)) {
        return true;
    }
    if (const UIOverlay* overlay = uiOverlay.get(); overlay && overlay->AnyWindowActive()) {
        return true;
    }
    // A curtain that has not fully faded out holds popups back; with no curtain at all, nothing is
    // held on its account.
    const Fader* curtain = Fader::instance();
    return curtain != nullptr && !curtain->FadedOut();
}

// Rewards pushed to the player are paid first and shown in their popup, before anything else
// opens; the popup's blocker then holds the rest back until it has closed. Paid as the popup
// opens, they are the player's whatever becomes of the popup.
bool TitleScreenController::GrantPushedRewards() {
    PersistenceObject* app = PersistenceObject::instance();
    if (app == nullptr || !app->shuldGrantNotificationReward) {
        return false;
    }
    // Lowered before paying, so the next Update does not pay the same list again.
    app->shuldGrantNotificationReward = false;
    NotificationsManager::GrantRewards(app->notificationRewardList);
    if (NotificationRewardPopup* popup = notificationRewardPopup.get()) {
        // The list is handed over before the popup is switched on, so it is already there when the
        // popup becomes active.
        popup->rewards = app->notificationRewardList;
        popup->gameObject().SetActive(true);
    }
    return true;
}

// Works from `logedIn`, which callers must set first. The buttons of both layouts get the same
// state, so turning the screen needs no call here.
void TitleScreenController::UpdateLoginButtons() {
    const bool shown = !logedIn && !kWebBuild;
    for (const engine::Ref<engine::GameObject>& button : loginButtons) {
        if (engine::GameObject* object = button.get()) {
            object->SetActive(shown);
        }
    }
}

void TitleScreenController::LoginClicked() {
    if (playClicked) {
        return;
    }
    engine::ui::Sounds::PlayButtonClick();
    // A window that is already on is left alone; the click sound plays either way.
    if (WindowLogin* window = loginWindow.get(); window && !window->gameObject().activeSelf()) {
        window->gameObject().SetActive(true);
    }
}

void TitleScreenController::LikeClicked() {
    if (playClicked) {
        return;
    }
    AnalyticsManager::LogTitleScreenFacebookLikeTapped();
    engine::ui::Sounds::PlayButtonClick();
    const std::string page(Constans::socialPageUrl);
    if (kWebBuild) {
        OpenURLInNewTab::Open(page);
    } else {
        engine().application().OpenURL(page);
    }
}

void TitleScreenController::PlayClicked() {
    if (playClicked) {
        return;
    }
    engine::ui::Sounds::PlayButtonClick();
    // Browsers hold sound back until the user has interacted with the page, so a web build starts
    // the music on this click instead of in Start.
    if (kWebBuild) {
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlayMusic(sound->map);
        }
    }
    // Raised before the load is asked for, so a second click during the fade neither logs Play
    // again nor starts another load.
    playClicked = true;
    AnalyticsManager::LogTitleScreenPlayTapped();
    if (Fader* curtain = Fader::instance()) {
        curtain->LoadScene(kNextScene);
    }
}

// Works from the current screen size alone, so it can be repeated after any change. Just one set
// of layers is on afterwards, and only that set has its anchors adjusted.
void TitleScreenController::Resize() {
    const engine::Screen& screen = engine().screen();
    const float width = static_cast<float>(screen.width());
    const float height = static_cast<float>(screen.height());
    // Recorded on each call; otherwise Update would see a difference and lay the title out again
    // every frame.
    lastScreenSize = {width, height};
    // A square screen counts as landscape.
    const bool portrait = width < height;
    for (const auto* layer :
         {&backgroundLayerLandscape, &birdsLayerLandscape, &charactersLayerLandscape,
          &logolayerLandscape, &buttonsLayerLandscape}) {
        SwitchOn(*layer, !portrait);
    }
    for (const auto* layer :
         {&backgroundLayerPortrait, &birdsLayerPortrait, &charactersLayerPortrait,
          &logoLayerPortrait, &buttonsLayerPortrait}) {
        SwitchOn(*layer, portrait);
    }
    lastGuiMode = portrait ? GUI_MODE::PORTRAIT : GUI_MODE::LANDSCAPE_NARROW;

    if (portrait) {
        // `a` is how much of the narrowest unsqueezed ratio the screen reaches. At 1080 by 2400 it
        // is 0.45 / 0.625 = 0.72, so `top` is 1 - 0.75 * 0.28 = 0.79 and `b` is 1 - 0.25 * 0.28 =
        // 0.93, which keeps the logo layer between 0.07 and 0.93 of the height.
        const float a = std::min((width / height) / kTallestRatio, 1.0f);
        if (a < 1.0f) {
            const float top = 1.0f - 0.75f * (1.0f - a);
            SetUpperAnchor(charactersLayerPortrait, top);
            SetUpperAnchor(buttonsLayerPortrait, top);
            const float b = 1.0f - 0.25f * (1.0f - a);
            SetAnchors(logoLayerPortrait, {0.0f, 1.0f - b}, {1.0f, b});
        } else {
            // The full anchors are set again explicitly, because an earlier size may have left
            // these layers squeezed.
            SetUpperAnchor(charactersLayerPortrait, 1.0f);
            SetUpperAnchor(buttonsLayerPortrait, 1.0f);
            SetAnchors(logoLayerPortrait, {0.0f, 0.0f}, {1.0f, 1.0f});
        }
    } else {
        // The same measure for width: at 2400 by 1080 the ratio is about 2.22, `a` is 0.8 and `b`
        // is 0.95, so the characters' layer spans 0.05 to 0.95 of the width. The landscape logo
        // and buttons are not moved.
        const float a = std::min(kWidestRatio / (width / height), 1.0f);
        if (a < 1.0f) {
            const float b = 1.0f - 0.25f * (1.0f - a);
            SetAnchors(charactersLayerLandscape, {1.0f - b, 0.0f}, {b, 1.0f});
        } else {
            // Undoes the narrowing left by an earlier, wider size.
            SetAnchors(charactersLayerLandscape, {0.0f, 0.0f}, {1.0f, 1.0f});
        }
    }
}
