/*
 * Sets a mission in the profile, builds a real level scene and lays a second canvas with the
 * mission pieces over it. The driver on that canvas then plays the gain by changing the profile's
 * progress and telling the indicator to catch up. The profile is the shared state: StartMission,
 * Gain and GainAgain all write it, so progress must be written before the indicator is called. The
 * rewards popup is borrowed from the level's controller, which is why the level is built first.
 */
#include "app/check/CheckMissions.h"

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "meta/MissionsManager.h"
#include "meta/missions/MissionButton.h"
#include "meta/missions/MissionIndicator.h"
#include "meta/missions/MissionRewardsPopup.h"
#include "meta/missions/MissionsLook.h"
#include "meta/missions/WindowMission.h"

namespace CheckMissions {

namespace {

namespace ui = engine::ui;
using engine::Vector2;

// Width of the card picture's sliced edges, which keep their size while the middle stretches to
// the card.
constexpr float kCardBorder = 48.0f;

// Each set takes its id from kRewardSets, the same array StartMission stores in the profile, so a
// threshold's id finds its rewards here. Changing ids in one place only would break that match.
RewardsSetsList RewardSets() {
    auto set = [](int32_t id, std::vector<MissionRewardDefinition> rewards) {
        return MissionRewardsSet{id, std::move(rewards)};
    };
    using T = MISSION_REWARD_TYPE;
    auto reward = [](T type, int32_t value) {
        return MissionRewardDefinition{static_cast<int32_t>(type), value};
    };
    return {0,
            {set(kRewardSets[0],
                 {reward(T::COINS, 100), reward(T::PWP_HAMMER, 1), reward(T::UNLIMITED_LIVES, 30)}),
             set(kRewardSets[1], {reward(T::COINS, 250), reward(T::PWP_SHUFFLER, 2),
                                  reward(T::MANA, 50), reward(T::UNLIMITED_LIVES, 90)}),
             set(kRewardSets[2], {reward(T::COINS, 500), reward(T::PWP_HAMMER, 2),
                                  reward(T::PWP_SHUFFLER, 2), reward(T::PWP_INFUSE, 1),
                                  reward(T::PWP_CLONNER, 1), reward(T::PWP_RAINBOW, 3)})}};
}

// Opens the window, prepares the indicator, plays the gain a second later and again at the
// key, and lays the window and the card out for the screen.
class MissionsCheckDriver : public engine::Behaviour {
public:
    engine::Ref<MissionIndicator> indicator;
    engine::Ref<WindowMission> window;
    engine::Ref<ui::RectTransform> card;

    void OpenWindow() {
        WindowMission* shown = window.get();
        if (shown != nullptr && !shown->gameObject().activeSelf()) {
            // Set before activation, so that anything the window does on becoming active already
            // sees how it was opened.
            shown->fromMissionButton = true;
            shown->gameObject().SetActive(true);
        }
    }

protected:
    void Start() override {
        startTime_ = engine().time().time();
        OpenWindow();
        // Prepared while the profile still holds kStartProgress, which gives the later gain its
        // starting point.
        if (MissionIndicator* shown = indicator.get()) {
            shown->Prepare(kLevel);
        }
    }

    void Update() override {
        LayOut();
        // The small tolerance lets frame times that add up to just under one second, such as
        // 0.9999999999, count as the full second.
        if (!gained_ && engine().time().time() - startTime_ >= kGainAfterSeconds - 1e-9) {
            gained_ = true;
            Gain();
        } else if (engine().input().KeyPressed(kGainKey)) {
            GainAgain();
        }
    }

private:
    // What the level-won summary does after a win that the mission counts.
    void Gain() {
        MissionIndicator* shown = indicator.get();
        if (shown == nullptr) {
            return;
        }
        // UpdateActValue takes no argument, so the new progress has to be in the profile first.
        // Going from 3 to 9 crosses the threshold 5 but not 10, so one present is earned.
        ProfileManager::instance().profile.actMissionValue = kGainedProgress;
        shown->UpdateActValue();
    }

    void GainAgain() {
        MissionIndicator* shown = indicator.get();
        // A replay is refused while the indicator is still animating or the popup is open, because
        // resetting the progress then would disturb a gain in course. A missing popup does not
        // block it.
        const MissionRewardsPopup* popup = shown ? shown->missionRewardsPopup.get() : nullptr;
        if (shown == nullptr || shown->Animate() ||
            (popup != nullptr && popup->gameObject().activeSelf())) {
            return;
        }
        // The order matters: progress goes back to 3, the indicator is prepared from it, and only
        // then is the gain played.
        ProfileManager::instance().profile.actMissionValue = kStartProgress;
        shown->Prepare(kLevel);
        Gain();
    }

    void LayOut() {
        const Vector2 screen{static_cast<float>(engine().screen().width()),
                             static_cast<float>(engine().screen().height())};
        // Work is done only when the screen size changes, which includes the first frame.
        if (screen == lastScreen_) {
            return;
        }
        lastScreen_ = screen;
        // The comparison is strict, so a square screen takes the wide placement; 1080 by 1920
        // takes the upright one.
        const Placement& at = screen.x < screen.y ? kPortrait : kLandscape;
        if (WindowMission* shown = window.get()) {
            if (engine::GameObject* panel = shown->gameObject().FindChild("Panel")) {
                if (auto* rect = panel->GetComponent<ui::RectTransform>()) {
                    rect->SetAnchoredPosition(at.window);
                }
                panel->transform().SetLocalScale({at.windowScale, at.windowScale, 1.0f});
            }
        }
        if (ui::RectTransform* rect = card.get()) {
            rect->Place({0.5f, 0.5f}, at.cardSize, at.card);
        }
    }

    double startTime_ = 0.0;
    bool gained_ = false;
    Vector2 lastScreen_;
};

void BuildMissions(engine::Engine& e) {
    // The mission must be in the profile before the level scene is built, so that the level starts
    // with it.
    StartMission(e);
    GameScenes::BuildLevelSceneOf(e, kLevel);
    engine::GameObject* level = e.Find("GameController");
    const GameController* game = level ? level->GetComponent<GameController>() : nullptr;
    // Without a controller there is no popup to borrow, so the level stays on its own and none of
    // the mission pieces are made.
    if (game == nullptr) {
        engine::Log::Error(kMissions + ": the level scene has no level controller");
        return;
    }

    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = e.CreateObject("MissionsCanvas");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetMatchWidthOrHeight(kMatchWidthOrHeight);
    auto* driver = root->AddComponent<MissionsCheckDriver>();

    ui::RectTransform* card = MissionsLook::Widget(e, root->transform(), "IndicatorCard");
    // Only a starting place: the driver's LayOut moves the card to suit the screen on its first
    // update.
    card->Place({0.5f, 0.5f}, kPortrait.cardSize, kPortrait.card);
    auto* picture = card->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("UI/Panel");
    picture->SetType(ui::Image::Type::Sliced);
    picture->SetBorder({kCardBorder, kCardBorder, kCardBorder, kCardBorder});
    picture->SetColor({0.45f, 0.3f, 0.6f, 1.0f});
    ui::RectTransform* inset = MissionsLook::Widget(e, card->transform(), "Inset");
    inset->Stretch();
    // The offsets pull each edge in by 40, so a card of 520 by 640 leaves the indicator 440 by
    // 560.
    inset->SetOffsets({kCardInset, kCardInset}, {-kCardInset, -kCardInset});
    MissionIndicator* indicator = MissionsLook::BuildIndicator(e, inset->transform());
    if (engine::GameObject* popup = game->missionRewardsPopup.get()) {
        indicator->missionRewardsPopup = popup->GetComponent<MissionRewardsPopup>();
    }
    driver->indicator = indicator;
    driver->card = card;

    MissionButton* button = MissionsLook::BuildButton(e, root->transform());
    if (auto* click = button->gameObject().GetComponent<ui::Button>()) {
        // Clicks share OpenWindow with the scene's start, so a click while the window is open has
        // no effect.
        click->onClick().Add([driver] { driver->OpenWindow(); }, driver);
    }
    driver->window = MissionsLook::BuildWindow(e, root->transform());
}

}  // namespace

void StartMission(engine::Engine& engine) {
    Profile& profile = ProfileManager::instance().profile;
    profile.missionType = static_cast<int32_t>(kKind);
    profile.missionId = kMissionId;
    profile.missionRewardsSets = kRewardSets;
    profile.missionTresholds = kTresholds;
    profile.actMissionValue = kStartProgress;
    // The end is a fixed moment on the wall clock, 178205 seconds from now (176400 + 1800 + 5).
    profile.missionEndTimestamp =
        engine.wallClock().Now().AddSeconds(static_cast<double>(kSecondsLeft));
    profile.missionSuccess = false;
    // The list is static, so this replacement holds for the whole program until something assigns
    // it again.
    MissionsManager::rewardsList = RewardSets();
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(kMissions, BuildMissions);
}

}  // namespace CheckMissions
