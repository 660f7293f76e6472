#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Profile;

// What the profile file records of a list beyond its items: the length of the array behind it
// (its capacity) and its modification count, as .NET's List keeps them. Neither means anything
// to the game, but keeping them from the file read is what makes the file written next the
// same bytes when nothing changed.
struct StoredListLayout {
    int32_t count = 0;
    int32_t capacity = 0;
    int32_t version = 0;

    // The layout after the list came to hold `newCount` items, as if the difference had been
    // made one Add or Remove at a time: the array doubles (from 4) when it is outgrown and
    // never shrinks, and each added or removed item is one modification. A list that starts
    // empty and is filled by adding therefore comes out as .NET would write it.
    StoredListLayout Resized(size_t newCount) const;

    bool operator==(const StoredListLayout&) const = default;
};

// The layouts of every list in one profile file; all empty for a new profile.
struct ProfileListLayouts {
    StoredListLayout lockTutorialForLevels;
    StoredListLayout lockTutorialForMap;
    StoredListLayout addBoostersOnNextLevel;
    StoredListLayout addMovesOnNextLevel;
    StoredListLayout rateLevels;
    StoredListLayout mapChests;
    StoredListLayout pendingWebhookRewards;
    // The `rewards` list of each pending set, by position.
    std::vector<StoredListLayout> pendingRewards;

    // These layouts brought up to the lists `profile` holds now.
    ProfileListLayouts ResizedFor(const Profile& profile) const;

    bool operator==(const ProfileListLayouts&) const = default;
};
