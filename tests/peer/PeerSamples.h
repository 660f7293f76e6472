/*
 * Makes fixed sample records and turns such records into text. The sample functions depend on
 * nothing but their arguments, so repeated calls give equal values and the peer can build the same
 * ones by itself. The line functions pass a record through a Lines object, which gathers key=value
 * lines in a fixed order, and return the whole text for the tests to compare with the peer's dump
 * as one string. Key order, spelling and separators are therefore part of the contract. Lists
 * print a capacity beside their items, and queue snapshots a shared flag, since both affect the
 * serialised bytes though the plain values do not show them.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AnalyticsProfile.h"
#include "app/Profile.h"
#include "app/notifications/LocalNotificationsIds.h"
#include "app/sync/TransactionsQueue.h"
#include "engine/nrbf/NrbfList.h"
#include "level/LevelDefinition.h"

// The sample level, profile, sync queues and analytics profile of tests/peer/NrbfPeer.cs, built
// from the same formulas, and the key=value lines the peer prints for a record. Both sides fill
// their lists by Add from empty, so a list's capacity is the grown-by-add one. Change both files
// together.
namespace peer_test {

// Fills the layers from row and column alone. The formulas differ from layer to layer, so two
// layers swapped by a codec would not compare equal. The monster tiles lie in row 4, columns 3 to
// 5, and need n of at least 6 to appear in full.
inline LevelDefinition SampleLevel(int n = 10) {
    LevelDefinition d(n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Holes fall where 3r + c is a multiple of 5, first at (0,0), (0,5) and (1,2). Row 0
            // therefore prints as 0,1,1,1,1,0,1,1,1,1.
            d.isTile(r, c) = (r * 3 + c) % 5 != 0;
            d.chipCreator(r, c) = r == 0;
            d.fruitsCatcher(r, c) = r == n - 1 && c % 2 == 0;
            d.grass(r, c) = (r + c) % 4 == 1;
            d.monsterTile(r, c) = r == 4 && c >= 3 && c <= 5;
            d.greenTile(r, c) = (r * c) % 7 == 3;
            // Ranges from -1 to 6: (0,0) gives 0 - 1 = -1 and (1,0) gives 7 - 1 = 6, so negative
            // values are stored as well.
            d.chipId(r, c) = (r * 7 + c * 3) % 8 - 1;
            d.gooLevel(r, c) = (r + c) % 3;
            d.boxLevel(r, c) = (r * 2 + c) % 4;
            // The transpose of boxLevel: at (0,1) the box value is 1 and the stone value 2. Rows
            // and columns mixed up by a codec would show here.
            d.stoneLevel(r, c) = (r + 2 * c) % 4;
            d.chainLevel(r, c) = (r * c) % 3;
            d.jellyBlobLevel(r, c) = (r + c * 5) % 4;
        }
    }
    // Only the top row gets queues, and by column there are three kinds: filled in 0, 3, 6 and 9,
    // present but empty in 1, 4 and 7, and left as constructed in 2, 5 and 8. An empty queue and
    // an absent one print differently, as 0| and null, and must not be merged.
    for (int c = 0; c < n; ++c) {
        if (c % 3 == 0) {
            // Column 6 gets 6 / 2 + 1 = 4 items. Since c is a multiple of 3 here, c * 10 divides
            // by 6 and the items count up from 1, giving 1, 2, 3, 4. Column 9 gets five, one more
            // than a .NET list holds before it grows a second time.
            std::vector<int32_t> items(static_cast<size_t>(c / 2 + 1));
            for (size_t k = 0; k < items.size(); ++k) {
                items[k] = (c * 10 + static_cast<int>(k)) % 6 + 1;
            }
            d.creatorQueue(0, c) = items;
        } else if (c % 3 == 1) {
            d.creatorQueue(0, c) = std::vector<int32_t>{};
        }
    }
    d.availableChips = {1, 2, 3, 4, 5};
    d.objective1 = {1001, 30};
    d.objective2 = {2002, 15};
    d.objective3 = {0, 0};
    d.moves = 27;
    d.star1 = 1500;
    d.star2 = 3000;
    d.star3 = 4500;
    d.shortFinisher = true;
    d.generateFruits = false;
    d.generateBush = true;
    d.generateMushrooms = false;
    d.generateThiefs = true;
    d.haveMonster = true;
    d.bushPropability = 0.25f;
    // Unlike 0.25 and 0.75, 0.1 has no exact binary form, so this field shows whether the float
    // kept its very bits on the way.
    d.mushroomsPropability = 0.1f;
    d.thiefsPropability = 0.75f;
    d.thiefsParams = {3, 2};
    d.monsterParams = {1, 2, 3, 4, 5, 6, 7};
    return d;
}

// Ticks are units of 100 ns, as in .NET. The step is about 3 hours 26 minutes and not a whole
// number of seconds, so the dates differ from each other and rounding to seconds would show. For i
// = 1 the result is 638400123456789012 ticks.
inline engine::DateTime SampleDate(int i, engine::DateTimeKind kind) {
    return engine::DateTime(638400000000000000LL + i * 123456789012LL, kind);
}

inline Profile SampleProfile() {
    using engine::DateTimeKind;
    Profile p;
    p.lastStructureVersion = 3;
    p.soundEnabled = true;
    p.musicEnabled = false;
    p.onlineProfile = true;
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // b and e of the next piece would join \xbc. The text has 14 characters in 17 bytes of UTF-8,
    // so a length counted in characters would not match one counted in bytes.
    p.onlineProfileId =
        "peer-42 \xc3\xbc"
        "ber \xe2\x9c\x93";
    p.lives = 4;
    p.coins = 1234;
    p.mana = 56;
    p.powerups = {1, 2, 3, 4, 5};
    p.removeAds = false;
    // The dates below use all three kinds. A codec that dropped the kind would keep the ticks
    // right and still fail, as the kind is printed too.
    p.loseLiveTimestamp = SampleDate(1, DateTimeKind::Utc);
    p.lastCoinTimestamp = SampleDate(2, DateTimeKind::Local);
    p.daylyRewardTimestamp = SampleDate(3, DateTimeKind::Unspecified);
    // The lower bound of the date type, beside dates with large tick counts.
    p.callendarResetTimestamp = engine::DateTime::MinValue();
    p.unlimitedLivesTimestamp = SampleDate(5, DateTimeKind::Local);
    p.firstRunEverTimestamp = SampleDate(6, DateTimeKind::Utc);
    p.realPlayTime = engine::TimeSpan(98765432100LL);
    p.specialOfferPopupTimestamp = SampleDate(8, DateTimeKind::Unspecified);
    p.specialOfferTimestamp = SampleDate(9, DateTimeKind::Local);
    p.specialOfferId = 7;
    p.specialOfferBought = true;
    p.missionType = 2;
    p.missionId = 11;
    p.missionRewardsSets = {4, 5, 6};
    p.missionTresholds = {10, 20, 30};
    p.actMissionValue = 13;
    p.missionEndTimestamp = SampleDate(10, DateTimeKind::Utc);
    p.missionSuccess = false;
    p.loseLiveAtStart = true;
    p.lastPlayedLevel = 42;
    p.lastDestroyedMonsterId = 3;
    p.daylyRewardDay = 5;
    p.daylyRewardAvailable = true;
    p.daylyRewardSet = 2;
    // Walks the entries the Profile already has and does not resize. Levels 1 to 120 are passed,
    // 121 to 150 have attempts but no pass, and later ones are all zero. Level 7 gets 7 % 3 + 1 =
    // 2 stars, a score of 7 * 137 = 959 and 7 % 5 = 2 attempts; level 0 stays unpassed with none.
    for (int i = 0; i < static_cast<int>(p.levelStats.size()); ++i) {
        LevelStats& s = p.levelStats[static_cast<size_t>(i)];
        s.passed = i >= 1 && i <= 120;
        s.stars = s.passed ? i % 3 + 1 : 0;
        s.bestScore = s.passed ? i * 137 : 0;
        s.attempts = i <= 150 ? i % 5 : 0;
    }
    // These six lists hold 3, 0, 0, 1, 5 and 0 items. Filled by Add in .NET they have capacities
    // 4, 0, 0, 4, 8 and 0, so an untouched list, a first allocation and a second growth all occur.
    p.lockTutorialForLevels = {3, 7, 12};
    p.lockTutorialForMap = {};
    p.addBoostersOnNextLevel = {};
    p.addMovesOnNextLevel = {5};
    p.rateLevels = {10, 20, 30, 40, 50};
    p.mapChests = {};
    // Empty sets stand between and after filled ones, so a set that was skipped or merged would
    // shift the numbered lines in the dump.
    p.pendingWebhookRewards = {
        WebhookRewardsSet{{{1, 100}, {2, 3}}},
        WebhookRewardsSet{},
        WebhookRewardsSet{{{3, 1}}},
        WebhookRewardsSet{},
    };
    return p;
}

// The loop bound for n in the test, which hands the same n to the peer. Raising it without a new
// branch in SampleQueue would send the new index into the else branch of sample 2.
inline constexpr int kSampleQueues = 3;

// 0: the pending snapshots shared with the request copy, lists of values; 1: a new queue (two
// empty lists, null snapshots); 2: a snapshot of each kind in one place only, one list empty.
inline TransactionsQueue SampleQueue(int n) {
    TransactionsQueue q;
    // Sample 1 is the queue just as it is constructed, so the defaults of both sides have to
    // agree.
    if (n == 1) {
        return q;
    }
    // Ends in 123 for sample 0 and 125 for sample 2; both values need 64 bits.
    q.timestamp = 1709899200123LL + n;
    q.coins = 30;
    q.mana = -12;
    q.powerup1 = 1;
    q.powerup2 = 2;
    q.powerup3 = 3;
    q.powerup4 = 4;
    // The largest int32, with the smallest in powerup5InRequest and negative counters beside them,
    // so a wrong width or a lost sign would show.
    q.powerup5 = std::numeric_limits<int32_t>::max();
    q.removeAds = 1;
    q.coinsInRequest = 7;
    q.manaInRequest = 8;
    q.powerup1InRequest = -1;
    q.powerup2InRequest = -2;
    q.powerup3InRequest = -3;
    q.powerup4InRequest = -4;
    q.powerup5InRequest = std::numeric_limits<int32_t>::min();
    q.removeAdsInRequest = 2;
    q.monster = 6;
    q.monsterInRequest = 4;
    if (n == 0) {
        q.levels = {17, 3, 250};
        q.levelsInRequest = {1, 2};
        q.daylyRewardState = std::make_shared<const DaylyRewardState>(
            DaylyRewardState{5, 2, 638400000000000000LL, 638410000000000000LL});
        // Copies the pointer, not the snapshot. The serialiser writes a shared object once and
        // refers to it by id the second time, so a second make_shared with equal values would
        // change the bytes and turn the shared flag from 1 to 0.
        q.daylyRewardStateInRequest = q.daylyRewardState;
        q.missionState = std::make_shared<const MissionState>(
            MissionState{4, 11, {4, 5, 6}, {10, 20, 30}, 13, 1709899200000LL, false});
        q.missionStateInRequest = q.missionState;
    } else {
        q.levelsInRequest = {5, 6, 7, 8, 9};
        q.daylyRewardState = std::make_shared<const DaylyRewardState>(
            DaylyRewardState{6, 1, 638500000000000000LL, 0});
        // A separate object with other values than the pending one, while only the request side
        // gets a mission. Both shared flags are thus 0 in sample 2, once for two objects and once
        // for a null.
        q.daylyRewardStateInRequest = std::make_shared<const DaylyRewardState>(
            DaylyRewardState{5, 1, 638400000000000000LL, 638300000000000000LL});
        q.missionStateInRequest = std::make_shared<const MissionState>(
            MissionState{9, 2, {7, 8, 9}, {50, 100, 150}, 150, 0, true});
    }
    return q;
}

inline AnalyticsProfile SampleAnalytics() {
    // The flags alternate, so two neighbouring ones swapped in the file would be noticed.
    return {true, false, true, 2};
}

inline constexpr int kSampleNotificationIds = 2;

// 0: a pause that scheduled nothing; 1: five ids kept of six, the list grown past four.
inline LocalNotificationsIds SampleNotificationIds(int n) {
    LocalNotificationsIds ids;
    if (n == 1) {
        // The ids go in one at a time through Add, so the list grows step by step and anything Add
        // turns away stays out of the sample.
        for (const int32_t id : {3, 17, -2, 0, 2147483647, 42}) {
            ids.Add(id);
        }
    }
    return ids;
}

// --- The peer's lines -------------------------------------------------------------------------

class Lines {
public:
    // The last line ends in a line feed too. Values go in unescaped, which is enough because the
    // text is compared whole and not taken apart again.
    void Put(const std::string& key, const std::string& value) {
        text_ += key + "=" + value + "\n";
    }
    const std::string& text() const { return text_; }

    static std::string B(bool v) { return v ? "1" : "0"; }
    // Prints the bit pattern as a decimal number, so the two runtimes need not agree on how to
    // format a float: 0.25f is 0x3E800000 and prints as 1048576000. memcpy reads the bits without
    // breaking the aliasing rules.
    static std::string F(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return std::to_string(bits);
    }
    // The kind is printed as its number, so the values of the C++ enum have to be those the peer
    // prints.
    static std::string D(engine::DateTime v) {
        return std::to_string(v.Ticks()) + "/" + std::to_string(static_cast<int>(v.Kind()));
    }
    // Works for any range of values that convert to int32_t. An empty string means no item has
    // been added yet, which holds because a printed number is never empty; an empty range gives an
    // empty string.
    template <class Range>
    static std::string Ints(const Range& values) {
        std::string s;
        for (const int32_t v : values) {
            s += (s.empty() ? "" : ",") + std::to_string(v);
        }
        return s;
    }
    // Depends on the count alone and assumes a list filled by Add from empty. It does not look at
    // the vector's own capacity, which follows the C++ library's growth and not .NET's.
    static std::string Capacity(size_t count) {
        return std::to_string(engine::nrbf::ListShape::GrownByAdd(count).capacity);
    }
    // Capacity, a bar, then the items. .NET lists grow from 0 to 4 to 8, so five items print as
    // 8|1,2,3,4,5 and an empty list as 0|.
    static std::string List(const std::vector<int32_t>& v) {
        return Capacity(v.size()) + "|" + Ints(v);
    }
    // Size first, then rows split by semicolons and cells by commas, for example 10x10:0,1,1 and
    // so on. The caller's cell function prints one element and may itself return text with commas,
    // as the creator queues do.
    template <class T, class Cell>
    static std::string Grid(const Array2D<T>& g, Cell cell) {
        std::string s = std::to_string(g.rows()) + "x" + std::to_string(g.columns()) + ":";
        for (int r = 0; r < g.rows(); ++r) {
            s += r > 0 ? ";" : "";
            for (int c = 0; c < g.columns(); ++c) {
                s += (c > 0 ? "," : "") + cell(g(r, c));
            }
        }
        return s;
    }

private:
    std::string text_;
};

inline std::string LevelLines(const LevelDefinition& d) {
    Lines o;
    const auto b = [](bool v) { return Lines::B(v); };
    const auto i = [](int32_t v) { return std::to_string(v); };
    // An absent queue prints as null and an empty one as 0|. The sample's top row begins 4|1,0|,
    // for a one-item queue followed by an empty one.
    const auto q = [](const std::optional<std::vector<int32_t>>& v) {
        return v ? Lines::List(*v) : std::string("null");
    };
    o.Put("boardDim", std::to_string(d.boardDim));
    o.Put("isTile", Lines::Grid(d.isTile, b));
    o.Put("chipCreator", Lines::Grid(d.chipCreator, b));
    o.Put("fruitsCatcher", Lines::Grid(d.fruitsCatcher, b));
    o.Put("grass", Lines::Grid(d.grass, b));
    o.Put("monsterTile", Lines::Grid(d.monsterTile, b));
    o.Put("greenTile", Lines::Grid(d.greenTile, b));
    o.Put("chipId", Lines::Grid(d.chipId, i));
    o.Put("gooLevel", Lines::Grid(d.gooLevel, i));
    o.Put("boxLevel", Lines::Grid(d.boxLevel, i));
    o.Put("stoneLevel", Lines::Grid(d.stoneLevel, i));
    o.Put("chainLevel", Lines::Grid(d.chainLevel, i));
    o.Put("jellyBlobLevel", Lines::Grid(d.jellyBlobLevel, i));
    o.Put("creatorQueue", Lines::Grid(d.creatorQueue, q));
    o.Put("availableChips", Lines::List(d.availableChips));
    // Fields printed with Ints show no capacity, those printed with List do. The peer has to make
    // the same choice for the same key.
    o.Put("objective1", Lines::Ints(d.objective1));
    o.Put("objective2", Lines::Ints(d.objective2));
    o.Put("objective3", Lines::Ints(d.objective3));
    o.Put("moves", std::to_string(d.moves));
    o.Put("star1", std::to_string(d.star1));
    o.Put("star2", std::to_string(d.star2));
    o.Put("star3", std::to_string(d.star3));
    o.Put("shortFinisher", Lines::B(d.shortFinisher));
    o.Put("generateFruits", Lines::B(d.generateFruits));
    o.Put("generateBush", Lines::B(d.generateBush));
    o.Put("generateMushrooms", Lines::B(d.generateMushrooms));
    o.Put("generateThiefs", Lines::B(d.generateThiefs));
    o.Put("haveMonster", Lines::B(d.haveMonster));
    o.Put("bushPropability", Lines::F(d.bushPropability));
    o.Put("mushroomsPropability", Lines::F(d.mushroomsPropability));
    o.Put("thiefsPropability", Lines::F(d.thiefsPropability));
    o.Put("thiefsParams", Lines::Ints(d.thiefsParams));
    o.Put("monsterParams", Lines::Ints(d.monsterParams));
    return o.text();
}

inline std::string ProfileLines(const Profile& p) {
    Lines o;
    o.Put("lastStructureVersion", std::to_string(p.lastStructureVersion));
    o.Put("soundEnabled", Lines::B(p.soundEnabled));
    o.Put("musicEnabled", Lines::B(p.musicEnabled));
    o.Put("onlineProfile", Lines::B(p.onlineProfile));
    // The quotes show where the text begins and ends, so an empty id or outer spaces stay visible
    // in a failed comparison.
    o.Put("onlineProfileId", "'" + p.onlineProfileId + "'");
    o.Put("lives", std::to_string(p.lives));
    o.Put("coins", std::to_string(p.coins));
    o.Put("mana", std::to_string(p.mana));
    o.Put("powerups", Lines::Ints(p.powerups));
    o.Put("removeAds", Lines::B(p.removeAds));
    o.Put("loseLiveTimestamp", Lines::D(p.loseLiveTimestamp));
    o.Put("lastCoinTimestamp", Lines::D(p.lastCoinTimestamp));
    o.Put("daylyRewardTimestamp", Lines::D(p.daylyRewardTimestamp));
    o.Put("callendarResetTimestamp", Lines::D(p.callendarResetTimestamp));
    o.Put("unlimitedLivesTimestamp", Lines::D(p.unlimitedLivesTimestamp));
    o.Put("firstRunEverTimestamp", Lines::D(p.firstRunEverTimestamp));
    o.Put("realPlayTime", std::to_string(p.realPlayTime.Ticks()));
    o.Put("specialOfferPopupTimestamp", Lines::D(p.specialOfferPopupTimestamp));
    o.Put("specialOfferTimestamp", Lines::D(p.specialOfferTimestamp));
    o.Put("specialOfferId", std::to_string(p.specialOfferId));
    o.Put("specialOfferBought", Lines::B(p.specialOfferBought));
    o.Put("missionType", std::to_string(p.missionType));
    o.Put("missionId", std::to_string(p.missionId));
    o.Put("missionRewardsSets", Lines::Ints(p.missionRewardsSets));
    o.Put("missionTresholds", Lines::Ints(p.missionTresholds));
    o.Put("actMissionValue", std::to_string(p.actMissionValue));
    o.Put("missionEndTimestamp", Lines::D(p.missionEndTimestamp));
    o.Put("missionSuccess", Lines::B(p.missionSuccess));
    o.Put("loseLiveAtStart", Lines::B(p.loseLiveAtStart));
    o.Put("lastPlayedLevel", std::to_string(p.lastPlayedLevel));
    o.Put("lastDestroyedMonsterId", std::to_string(p.lastDestroyedMonsterId));
    o.Put("daylyRewardDay", std::to_string(p.daylyRewardDay));
    o.Put("daylyRewardAvailable", Lines::B(p.daylyRewardAvailable));
    o.Put("daylyRewardSet", std::to_string(p.daylyRewardSet));
    // The count comes first, then one numbered line per level, so a single wrong entry is easy to
    // find. Level 7 of the sample gives levelStats[7]=1,2,959,2.
    o.Put("levelStats", std::to_string(p.levelStats.size()));
    for (size_t i = 0; i < p.levelStats.size(); ++i) {
        const LevelStats& s = p.levelStats[i];
        o.Put("levelStats[" + std::to_string(i) + "]",
              Lines::B(s.passed) + "," + std::to_string(s.stars) + "," +
                  std::to_string(s.bestScore) + "," + std::to_string(s.attempts));
    }
    o.Put("lockTutorialForLevels", Lines::List(p.lockTutorialForLevels));
    o.Put("lockTutorialForMap", Lines::List(p.lockTutorialForMap));
    o.Put("addBoostersOnNextLevel", Lines::List(p.addBoostersOnNextLevel));
    o.Put("addMovesOnNextLevel", Lines::List(p.addMovesOnNextLevel));
    o.Put("rateLevels", Lines::List(p.rateLevels));
    o.Put("mapChests", Lines::List(p.mapChests));
    // Only capacity and count, 4|4 for the sample; the sets themselves follow on numbered lines.
    o.Put("pendingWebhookRewards", Lines::Capacity(p.pendingWebhookRewards.size()) + "|" +
                                       std::to_string(p.pendingWebhookRewards.size()));
    for (size_t i = 0; i < p.pendingWebhookRewards.size(); ++i) {
        const auto& rewards = p.pendingWebhookRewards[i].rewards;
        // Each set has a list of its own and so a capacity of its own. Two rewards start with 4|
        // and are printed as type:count pairs; an empty set is just 0|.
        std::string items = Lines::Capacity(rewards.size()) + "|";
        for (size_t k = 0; k < rewards.size(); ++k) {
            items += (k > 0 ? "," : "") + std::to_string(rewards[k].type) + ":" +
                     std::to_string(rewards[k].count);
        }
        o.Put("pendingWebhookRewards[" + std::to_string(i) + "]", items);
    }
    return o.text();
}

inline std::string QueueLines(const TransactionsQueue& q) {
    Lines o;
    // A null snapshot prints as null, so it cannot be taken for one whose fields are all zero.
    const auto reward = [](const std::shared_ptr<const DaylyRewardState>& s) {
        return s ? std::to_string(s->day) + "," + std::to_string(s->set) + "," +
                       std::to_string(s->timestamp) + "," + std::to_string(s->resetTimestamp)
                 : std::string("null");
    };
    const auto mission = [](const std::shared_ptr<const MissionState>& s) {
        return s ? std::to_string(s->missionType) + "," + std::to_string(s->missionId) + "," +
                       Lines::Ints(s->missionRewardsSets) + "," + Lines::Ints(s->missionTresholds) +
                       "," + std::to_string(s->actMissionValue) + "," +
                       std::to_string(s->missionEndTimestamp) + "," + Lines::B(s->missionSuccess)
                 : std::string("null");
    };
    o.Put("timestamp", std::to_string(q.timestamp));
    // The counters share one line, so their order in the braces is part of the format. Sample 0
    // gives 30,-12,1,2,3,4,2147483647,1.
    o.Put("counters",
          Lines::Ints(std::vector<int32_t>{q.coins, q.mana, q.powerup1, q.powerup2, q.powerup3,
                                           q.powerup4, q.powerup5, q.removeAds}));
    o.Put("countersInRequest", Lines::Ints(std::vector<int32_t>{
                                   q.coinsInRequest, q.manaInRequest, q.powerup1InRequest,
                                   q.powerup2InRequest, q.powerup3InRequest, q.powerup4InRequest,
                                   q.powerup5InRequest, q.removeAdsInRequest}));
    o.Put("levels", Lines::List(q.levels));
    o.Put("levelsInRequest", Lines::List(q.levelsInRequest));
    o.Put("monster", std::to_string(q.monster) + "," + std::to_string(q.monsterInRequest));
    o.Put("daylyRewardState", reward(q.daylyRewardState));
    o.Put("daylyRewardStateInRequest", reward(q.daylyRewardStateInRequest));
    // Two equal snapshots print the same whether they are one object or two, so sharing needs a
    // line of its own. Two nulls count as not shared: sample 1 prints 0.
    o.Put("daylyRewardShared",
          Lines::B(q.daylyRewardState && q.daylyRewardState == q.daylyRewardStateInRequest));
    o.Put("missionState", mission(q.missionState));
    o.Put("missionStateInRequest", mission(q.missionStateInRequest));
    o.Put("missionShared", Lines::B(q.missionState && q.missionState == q.missionStateInRequest));
    return o.text();
}

inline std::string NotificationIdsLines(const LocalNotificationsIds& ids) {
    Lines o;
    // The capacity follows from the ids kept, not from the number offered to Add: five kept ids
    // print 8 before the bar.
    o.Put("list", Lines::List(ids.Get()));
    return o.text();
}

inline std::string AnalyticsLines(const AnalyticsProfile& a) {
    Lines o;
    o.Put("first5MinutesReported", Lines::B(a.first5MinutesReported));
    o.Put("first10MinutesReported", Lines::B(a.first10MinutesReported));
    o.Put("first15MinutesReported", Lines::B(a.first15MinutesReported));
    o.Put("experiment", std::to_string(a.experiment));
    return o.text();
}

}  // namespace peer_test
