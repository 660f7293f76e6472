#pragma once

#include "engine/time/DateTime.h"

struct Profile;

// What a lost or abandoned level costs the player, the same in the out-of-moves, game-over and
// give-up windows: the attempt, a life (none while unlimited lives run), the running mission's
// failure and the level's report to the sync queue. And the pending life loss the two loss
// windows hold while they are open, so that a player who stops the game there instead of
// answering still pays the life at the next start. Main thread only.
namespace LevelLoss {

// Unlimited lives run while the profile's unlimitedLivesTimestamp lies after now (the local
// wall clock).
bool UnlimitedLives();
// One life less, never below 0; a full row starts the refill clock now.
void TakeLife(Profile& profile);

// What a loss window remembers of the pending life loss it set as it opened.
struct PendingLoss {
    // Unlimited lives ran: nothing was set, and giving up costs no life.
    bool infinityLives = false;
    // The refill clock as it stood before the window opened.
    engine::DateTime lastLoseLiveTimestamp;
};
// The pending life loss as a loss window opens, saved at once: unless unlimited lives run, the
// profile's loseLiveAtStart is set and, at a full row, the refill clock starts now.
PendingLoss HoldLife();
// The offer was taken: the pending loss the window set is dropped and the refill clock put
// back as it was. The caller saves.
void ReleaseLife(const PendingLoss& pending);

// Where the give-up comes from: a loss window (out of moves, game over) also drops its pending
// life loss and reports a player left without lives; the give-up window quits a level that
// never had one.
enum class GiveUpFrom { LossWindow, QuitButton };
// The level is given up, in this order: one attempt more, a life unless `keepLife`, the
// pending life loss dropped (from a loss window), the mission's failure, the profile saved,
// the level queued for sync.
void GiveUp(int levelNumber, bool keepLife, GiveUpFrom from);

// The two loss windows open with the out-of-moves sound, the music quiet under it for a moment
// when the sound effects are on.
void PlayOutOfMovesSound();

}  // namespace LevelLoss
