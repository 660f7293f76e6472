#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

// What the lives windows trade for lives: the full row of lives for coins, one life for a
// watched video, and the way to the shop when the coins are short. Each change of the profile
// is saved at once and its coins reported to the sync queue; lives themselves never go to the
// cloud. Main thread only.
namespace LivesTrade {

// A refill and a video never take the lives above this.
inline constexpr int32_t kMaxLives = 5;

// The player holds at least `price` coins.
bool CanAfford(int32_t price);
// Takes `price` coins and fills the lives to kMaxLives, saves, and reports the coins to the
// sync queue. The refill countdown goes on from where it was: a life lost later starts it
// again.
void BuyRefill(int32_t price);
// The life a watched video gives: one more, never above kMaxLives, and the refill countdown
// starts again from now; saves, and reports the video and what it earned for `placement`.
void GiveVideoLife(const std::string& placement);
// While a video window is open it hears the rewarded video's two events for `owner`: the
// finished one gives the life of GiveVideoLife, only for a video the window started itself
// (`adInProgress` set), and the closed one clears `adInProgress`. The owner stops listening
// before it goes.
void ListenForVideoLife(const void* owner, bool& adInProgress, const std::string& placement);
void StopListeningForVideoLife(const void* owner);
// Opens the shop (an object with a ShopWindowLink) with `backWindow` as the window the shop
// switches on again when the player leaves it (null for none). False, and nothing happens,
// when the scene has no shop.
bool SendToShop(engine::GameObject* shopWindow, engine::GameObject* backWindow);
// The interface click, for the presses the lives windows and panels take.
void PlayClick();

}  // namespace LivesTrade
