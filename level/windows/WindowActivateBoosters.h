#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/TilePosition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"

namespace engine {
class Animation;
}

// Shows, as a level starts, the boosters paid for before it (0 extra moves, 1 liners, 2 bombs)
// and charges them onto the board: each booster's icon sends three sparks a quarter of a second
// apart, the extra moves' to the moves display (a move each), the liners' and the bombs' to
// plain chips that become liners or bombs as the sparks land. The level controller fills
// `boosters` and switches it on. It has no buttons and no opening to prepare, never gives way
// to the shop, and switches itself off once every spark has landed (at once for an empty list).
class WindowActivateBoosters : public engine::Behaviour {
public:
    static constexpr int kMovesBooster = 0;
    static constexpr int kLinersBooster = 1;
    static constexpr int kBombsBooster = 2;
    static constexpr int kBoosterKinds = 3;
    static constexpr int kSparksPerBooster = 3;
    // The cells chosen as the window opens: the liners' first, then the bombs'.
    static constexpr int kChosenCells = 6;

    // The icons come in, then the sparks leave, then the window fades while they fly.
    static constexpr double kShowSeconds = 0.9;
    static constexpr double kChargeSeconds = 0.15;
    static constexpr double kFadeSeconds = 0.5;
    static constexpr double kSparkIntervalSeconds = 0.25;
    // Sparks fly this far in front, in the space they fly in.
    static constexpr float kSparkDepth = -50.0f;

    // The clips, on the dimming and on the container of the icons.
    static inline const std::string kOverlayFadeInClip = "daylyRewardOverlayFadeIn";
    static inline const std::string kContainerZoomInClip = "daylyRewardContainerZoomIn";
    static inline const std::string kOverlayFadeOutClip = "daylyRewardOverlayFadeOut";
    static inline const std::string kContainerFadeOutClip = "fadeOut";

    // --- Scene-wired ---------------------------------------------------------------------
    // The dimming behind the icons, whose picture starts clear, and the icons' container,
    // which starts at scale 0.
    engine::Ref<engine::Animation> overlayAnimation;
    engine::Ref<engine::Animation> containerAnimation;
    // The icon slots for one, two and three boosters.
    engine::Ref<engine::GameObject> boosterIcon1_1;
    engine::Ref<engine::GameObject> boosterIcon2_1;
    engine::Ref<engine::GameObject> boosterIcon2_2;
    engine::Ref<engine::GameObject> boosterIcon3_1;
    engine::Ref<engine::GameObject> boosterIcon3_2;
    engine::Ref<engine::GameObject> boosterIcon3_3;
    // Each booster's icon, by booster index, and the flying spark (a FinisherCharger).
    std::array<std::string, kBoosterKinds> boosterIconTemplates;
    std::string chargerTemplate;
    // The moves display of each layout, where the extra moves' sparks land; the level's own
    // when left unset.
    engine::Ref<engine::GameObject> movesPortrait;
    engine::Ref<engine::GameObject> movesLandscape;

    // --- State ---------------------------------------------------------------------------
    // The boosters paid, ascending; filled by the level controller before it switches the
    // window on.
    std::vector<int> boosters;
    // Sparks in flight.
    int chargersCount = 0;
    // Cells for the liners (0..2) and the bombs (3..5); an entry is empty when the board had no
    // free plain chip left for it.
    std::array<std::optional<TilePosition>, kChosenCells> tilesPositions{};

    // The window's timed routine: icons in, sparks out, fade, and off once the last spark is
    // home.
    engine::Routine ShowEffects();
    // One booster's three sparks, from its icon's world position.
    engine::Routine ChargeMoves(engine::Vector3 startPosition);
    engine::Routine ChargeLiners(engine::Vector3 startPosition);
    engine::Routine ChargeBombs(engine::Vector3 startPosition);

    // The slots an opening with `count` boosters puts its icons in, in list order; none for a
    // count the window has no slots for.
    std::vector<engine::GameObject*> SlotsFor(size_t count) const;

protected:
    void OnEnable() override;

private:
    void ShowIcons();
    // The three sparks of one booster; each bows the other way from the one before.
    engine::Routine Charge(int booster, engine::Vector3 startPosition);
    engine::Vector3 MovesTarget() const;
    void LaunchToMoves(engine::Vector3 start, int direction);
    void LaunchToCell(engine::Vector3 start, const TilePosition& cell, int direction, bool bomb);
};
