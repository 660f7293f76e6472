/*
 * Turns an avatar id into a sprite path, after a range check and a table lookup.
 */
#include "board/monster/MonstersMetadata.h"

std::optional<std::string> MonstersMetadata::AvatarSprite(int32_t avatarId) {
    // The placeholder's "null" names no picture.
    if (avatarId < firstAvatar || avatarId > lastAvatar) {
        return std::nullopt;
    }
    const std::optional<std::string_view> path = avatarPaths.Find(avatarId);
    if (!path) {
        return std::nullopt;
    }
    // Id 2 gives "MonstersAvatars/iceGolem".
    return "MonstersAvatars/" + std::string(*path);
}
