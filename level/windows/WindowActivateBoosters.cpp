/*
 * Runs the show that turns paid boosters into moves, liners and bombs. OnEnable resets the state,
 * asks the board for cells and starts ShowEffects, which lets the icons come in and then starts a
 * Charge routine per slot, running side by side. A spark adds one to chargersCount when launched
 * and takes it off when it lands, and ShowEffects switches the window off once the count is back
 * at zero. The boosters list must be filled before the window is enabled, because the icons, the
 * slots and the sparks all follow from it.
 */
#include "level/windows/WindowActivateBoosters.h"

#include <algorithm>

#include "board/BoardController.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/objectives/FinisherCharger.h"

namespace {

// The special a landing spark makes: a liner either way, or a bomb.
constexpr int kHorizontalLiner = 1;
constexpr int kVerticalLiner = 2;
constexpr int kBomb = 3;

void Play(const engine::Ref<engine::Animation>& animation, const std::string& clip) {
    if (engine::Animation* found = animation.get()) {
        found->Play(clip);
    }
}

// Where a slot stands in the world: an interface slot as its canvas last laid it out.
engine::Vector3 WorldPositionOf(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        rect != nullptr && rect->laidOut()) {
        return rect->worldCenter();
    }
    return object.transform().position();
}

void Clear(engine::GameObject& slot) {
    for (engine::Transform* child : slot.transform().children()) {
        slot.engine().Destroy(&child->gameObject());
    }
}

}  // namespace

// An unset slot is left out rather than returned as null, which shifts the rest: with
// boosterIcon3_1 unset, the first booster goes to boosterIcon3_2 and the third gets neither icon
// nor sparks. Callers therefore loop over the slots, not over the boosters.
std::vector<engine::GameObject*> WindowActivateBoosters::SlotsFor(size_t count) const {
    std::vector<const engine::Ref<engine::GameObject>*> refs;
    switch (count) {
        case 1:
            refs = {&boosterIcon1_1};
            break;
        case 2:
            refs = {&boosterIcon2_1, &boosterIcon2_2};
            break;
        case 3:
            refs = {&boosterIcon3_1, &boosterIcon3_2, &boosterIcon3_3};
            break;
        default:
            break;
    }
    std::vector<engine::GameObject*> slots;
    for (const engine::Ref<engine::GameObject>* ref : refs) {
        if (engine::GameObject* slot = ref->get()) {
            slots.push_back(slot);
        }
    }
    return slots;
}

void WindowActivateBoosters::OnEnable() {
    if (boosters.empty()) {
        gameObject().SetActive(false);
        return;
    }
    ShowIcons();
    if (engine::Animation* overlay = overlayAnimation.get()) {
        // Alpha and scale start at zero so that the overlay and the icons don't show at full
        // strength before the fade-in and zoom-in clips take over.
        if (auto* picture = overlay->GetComponent<engine::ui::Graphic>()) {
            picture->SetAlpha(0.0f);
        }
    }
    if (engine::Animation* container = containerAnimation.get()) {
        container->transform().SetLocalScale(0.0f);
    }
    chargersCount = 0;
    // Cleared first, so that when the board returns fewer than six cells the remaining entries are
    // empty and not those of an earlier opening.
    tilesPositions = {};
    if (BoardController* board = BoardController::instance()) {
        const std::vector<std::optional<TilePosition>> cells =
            board->GetTilesForFinisher(kChosenCells);
        std::copy_n(cells.begin(), std::min(cells.size(), tilesPositions.size()),
                    tilesPositions.begin());
    }
    StartRoutine(ShowEffects());
}

// The icons of this opening in the slots of their number, the other slots hidden; an icon
// left from an earlier opening goes.
void WindowActivateBoosters::ShowIcons() {
    for (const engine::Ref<engine::GameObject>* ref :
         {&boosterIcon1_1, &boosterIcon2_1, &boosterIcon2_2, &boosterIcon3_1, &boosterIcon3_2,
          &boosterIcon3_3}) {
        if (engine::GameObject* slot = ref->get()) {
            Clear(*slot);
            slot->SetActive(false);
        }
    }
    const std::vector<engine::GameObject*> slots = SlotsFor(boosters.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i]->SetActive(true);
        const int booster = boosters[i];
        // A number outside the known kinds leaves its slot on but empty, and ShowEffects sends no
        // sparks for it.
        if (booster >= 0 && booster < kBoosterKinds) {
            engine().Instantiate(boosterIconTemplates[static_cast<size_t>(booster)],
                                 &slots[i]->transform());
        }
    }
}

engine::Routine WindowActivateBoosters::ShowEffects() {
    Play(overlayAnimation, kOverlayFadeInClip);
    Play(containerAnimation, kContainerZoomInClip);
    co_await engine::WaitSeconds(kShowSeconds);

    const std::vector<engine::GameObject*> slots = SlotsFor(boosters.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        // Read after the wait, when the container has had time to zoom in, so the sparks start
        // where the icons now stand.
        const engine::Vector3 from = WorldPositionOf(*slots[i]);
        switch (boosters[i]) {
            case kMovesBooster:
                StartRoutine(ChargeMoves(from));
                break;
            case kLinersBooster:
                StartRoutine(ChargeLiners(from));
                break;
            case kBombsBooster:
                StartRoutine(ChargeBombs(from));
                break;
            default:
                break;
        }
    }
    co_await engine::WaitSeconds(kChargeSeconds);

    Play(overlayAnimation, kOverlayFadeOutClip);
    Play(containerAnimation, kContainerFadeOutClip);
    co_await engine::WaitSeconds(kFadeSeconds);
    // About 0.9 + 0.15 + 0.5 = 1.55 seconds have passed by now, and the third sparks left at about
    // 0.9 + 2 * 0.25 = 1.4, so a count of zero means all have landed. With an interval above 0.325
    // the window could close before the last spark starts.
    while (chargersCount > 0) {
        co_await engine::NextFrame();
    }
    gameObject().SetActive(false);
}

// The position is taken by value because the routine outlives the call and needs it again after
// each wait.
engine::Routine WindowActivateBoosters::ChargeMoves(engine::Vector3 startPosition) {
    return Charge(kMovesBooster, startPosition);
}

engine::Routine WindowActivateBoosters::ChargeLiners(engine::Vector3 startPosition) {
    return Charge(kLinersBooster, startPosition);
}

engine::Routine WindowActivateBoosters::ChargeBombs(engine::Vector3 startPosition) {
    return Charge(kBombsBooster, startPosition);
}

// A step whose cell the board could not find sends nothing, but still takes its quarter of a
// second, so the other sparks keep their times.
engine::Routine WindowActivateBoosters::Charge(int booster, engine::Vector3 startPosition) {
    int direction = 1;
    for (int i = 1; i <= kSparksPerBooster; ++i) {
        if (booster == kMovesBooster) {
            LaunchToMoves(startPosition, direction);
            direction = -direction;
        } else {
            // With i running from 1 to 3, liners read entries 0 to 2 and bombs 3 to 5.
            const auto entry = static_cast<size_t>(booster == kLinersBooster ? i - 1 : i + 2);
            if (const std::optional<TilePosition> cell = tilesPositions[entry]) {
                LaunchToCell(startPosition, *cell, direction, booster == kBombsBooster);
                // Turned just after a launch, so that a skipped cell does not make two sparks in a
                // row bow the same way.
                direction = -direction;
            }
        }
        co_await engine::WaitSeconds(kSparkIntervalSeconds);
    }
}

// The window's own display comes first, then the level's, and with neither the target is the
// origin. The display's depth is replaced by kSparkDepth, the same depth the sparks start at.
engine::Vector3 WindowActivateBoosters::MovesTarget() const {
    const GameController* game = GameController::instance();
    const bool landscape = game != nullptr && game->guiMode == GUI_MODE::LANDSCAPE_NARROW;
    engine::Ref<engine::GameObject> display = landscape ? movesLandscape : movesPortrait;
    if (display.get() == nullptr && game != nullptr) {
        display = landscape ? game->movesLandscape : game->movesPortrait;
    }
    const engine::Vector3 at =
        display.get() != nullptr ? display->transform().position() : engine::Vector3{};
    return {at.x, at.y, kSparkDepth};
}

void WindowActivateBoosters::LaunchToMoves(engine::Vector3 start, int direction) {
    // Counted before anything can fail, because land takes one off again, also when it is called
    // directly below for want of a spark.
    ++chargersCount;
    // A tracked reference, as the spark may land after the window is gone; the move is still
    // granted then.
    engine::Ref<WindowActivateBoosters> self = this;
    const FinisherCharger::OnEnd land = [self](int, int, int) {
        if (WindowActivateBoosters* window = self.get()) {
            --window->chargersCount;
        }
        if (GameController* game = GameController::instance()) {
            game->IncraseMoves();
        }
    };
    engine::GameObject* spark =
        engine().Instantiate(chargerTemplate, {start.x, start.y, kSparkDepth});
    auto* charger = spark != nullptr ? spark->GetComponent<FinisherCharger>() : nullptr;
    if (charger == nullptr) {
        // Nothing to fly: the move is home at once.
        if (spark != nullptr) {
            engine().Destroy(spark);
        }
        land(0, 0, 0);
        return;
    }
    charger->direction = direction;
    charger->Initialize(0, 0, 0, MovesTarget(), land);
}

void WindowActivateBoosters::LaunchToCell(engine::Vector3 start, const TilePosition& cell,
                                          int direction, bool bomb) {
    ++chargersCount;
    engine::Ref<WindowActivateBoosters> self = this;
    const FinisherCharger::OnEnd land = [self, bomb](int r, int c, int) {
        if (WindowActivateBoosters* window = self.get()) {
            --window->chargersCount;
        }
        // The board leaves a chip alone that was destroyed or became a special meanwhile.
        if (BoardController* board = BoardController::instance()) {
            // The upper bound of Range is exclusive, so (1, 3) gives 1 or 2. The liner's direction
            // is drawn on landing, not at launch.
            const int kind =
                bomb ? kBomb : board->engine().random().Range(kHorizontalLiner, kVerticalLiner + 1);
            board->MakePowerupOnChip(r, c, kind);
        }
    };
    BoardController* board = BoardController::instance();
    engine::GameObject* spark =
        engine().Instantiate(chargerTemplate, {start.x, start.y, kSparkDepth});
    auto* charger = spark != nullptr ? spark->GetComponent<FinisherCharger>() : nullptr;
    // With a board but no flying spark, the chip is handed to the board at once; without a board,
    // land just lowers the count.
    if (charger == nullptr || board == nullptr) {
        if (spark != nullptr) {
            engine().Destroy(spark);
        }
        land(cell.r, cell.c, cell.param);
        return;
    }
    board->PinToBoard(*spark);
    spark->transform().SetLocalScale(1.0f);
    charger->direction = direction;
    charger->Initialize(cell.r, cell.c, cell.param, {cell.position.x, cell.position.y, kSparkDepth},
                        land);
}
