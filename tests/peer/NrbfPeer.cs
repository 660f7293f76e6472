// The game's stored records as .NET declares them, serialised by mono's BinaryFormatter: the
// peer that tells whether our MS-NRBF writer and reader agree with the format's reference
// serialiser. Compiled as Quillmere.exe, so its assembly's full name is the library name the
// game's files record ("Quillmere, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null").
//
//   mono Quillmere.exe write-level OUT [N]  the sample level, N x N (10) (tests/peer/PeerSamples.h)
//   mono Quillmere.exe write-profile OUT    the sample profile
//   mono Quillmere.exe write-shapes OUT     value types, shared strings, null runs, a cycle
//   mono Quillmere.exe write-transactions OUT N  sample sync queue N (0..2)
//   mono Quillmere.exe write-analytics OUT  the sample analytics profile
//   mono Quillmere.exe write-notifications OUT N  sample notification ids N (0..1)
//   mono Quillmere.exe dump-level IN OUT    key=value lines of a level file
//   mono Quillmere.exe dump-profile IN OUT  key=value lines of a profile file
//   mono Quillmere.exe dump-transactions IN OUT  key=value lines of a sync queue file
//   mono Quillmere.exe dump-analytics IN OUT     key=value lines of an analytics profile file
//   mono Quillmere.exe dump-notifications IN OUT key=value lines of a notification ids file
//   mono Quillmere.exe bench IN ITERATIONS  nanoseconds per BinaryFormatter.Deserialize of IN
//   mono Quillmere.exe bench-encode IN ITERATIONS  nanoseconds per Serialize of IN's object
//
// The samples and the line format are mirrored in tests/peer/PeerSamples.h; change both.

using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class LevelDefinition {
    public int boardDim;
    public bool[,] isTile;
    public bool[,] chipCreator;
    public bool[,] fruitsCatcher;
    public bool[,] grass;
    public bool[,] monsterTile;
    public bool[,] greenTile;
    public int[,] chipId;
    public int[,] gooLevel;
    public int[,] boxLevel;
    public int[,] stoneLevel;
    public int[,] chainLevel;
    public int[,] jellyBlobLevel;
    public List<int>[,] creatorQueue;
    public List<int> availableChips;
    public int[] objective1;
    public int[] objective2;
    public int[] objective3;
    public int moves;
    public int star1;
    public int star2;
    public int star3;
    public bool shortFinisher;
    public bool generateFruits;
    public bool generateBush;
    public bool generateMushrooms;
    public bool generateThiefs;
    public bool haveMonster;
    public float bushPropability;
    public float mushroomsPropability;
    public float thiefsPropability;
    public int[] thiefsParams;
    public int[] monsterParams;
}

[Serializable]
public class LevelStats {
    public bool passed;
    public int stars;
    public int bestScore;
    public int attempts;
}

[Serializable]
public class WebhookRewardItem {
    public int type;
    public int count;
}

[Serializable]
public class WebhookRewardsSet {
    public List<WebhookRewardItem> rewards;
}

[Serializable]
public class Profile {
    public int lastStructureVersion;
    public bool soundEnabled;
    public bool musicEnabled;
    public bool onlineProfile;
    public string onlineProfileId;
    public int lives;
    public int coins;
    public int mana;
    public int[] powerups;
    public bool removeAds;
    public DateTime loseLiveTimestamp;
    public DateTime lastCoinTimestamp;
    public DateTime daylyRewardTimestamp;
    public DateTime callendarResetTimestamp;
    public DateTime unlimitedLivesTimestamp;
    public DateTime firstRunEverTimestamp;
    public TimeSpan realPlayTime;
    public DateTime specialOfferPopupTimestamp;
    public DateTime specialOfferTimestamp;
    public int specialOfferId;
    public bool specialOfferBought;
    public int missionType;
    public int missionId;
    public int[] missionRewardsSets;
    public int[] missionTresholds;
    public int actMissionValue;
    public DateTime missionEndTimestamp;
    public bool missionSuccess;
    public bool loseLiveAtStart;
    public int lastPlayedLevel;
    public int lastDestroyedMonsterId;
    public int daylyRewardDay;
    public bool daylyRewardAvailable;
    public int daylyRewardSet;
    public LevelStats[] levelStats;
    public List<int> lockTutorialForLevels;
    public List<int> lockTutorialForMap;
    public List<int> addBoostersOnNextLevel;
    public List<int> addMovesOnNextLevel;
    public List<int> rateLevels;
    public List<int> mapChests;
    public List<WebhookRewardsSet> pendingWebhookRewards;
}

[Serializable]
public class DaylyRewardState {
    public int day;
    public int set;
    public long timestamp;
    public long resetTimestamp;

    public DaylyRewardState(int day, int set, long timestamp, long resetTimestamp) {
        this.day = day;
        this.set = set;
        this.timestamp = timestamp;
        this.resetTimestamp = resetTimestamp;
    }
}

[Serializable]
public class MissionState {
    public int missionType;
    public int missionId;
    public int[] missionRewardsSets;
    public int[] missionTresholds;
    public int actMissionValue;
    public long missionEndTimestamp;
    public bool missionSuccess;

    public MissionState(int missionType, int missionId, int[] missionRewardsSets,
                        int[] missionTresholds, int actMissionValue, long missionEndTimestamp,
                        bool missionSuccess) {
        this.missionType = missionType;
        this.missionId = missionId;
        this.missionRewardsSets = missionRewardsSets;
        this.missionTresholds = missionTresholds;
        this.actMissionValue = actMissionValue;
        this.missionEndTimestamp = missionEndTimestamp;
        this.missionSuccess = missionSuccess;
    }
}

[Serializable]
public class TransactionsQueue {
    public long timestamp;
    public int coins;
    public int mana;
    public int powerup1;
    public int powerup2;
    public int powerup3;
    public int powerup4;
    public int powerup5;
    public int removeAds;
    public int coinsInRequest;
    public int manaInRequest;
    public int powerup1InRequest;
    public int powerup2InRequest;
    public int powerup3InRequest;
    public int powerup4InRequest;
    public int powerup5InRequest;
    public int removeAdsInRequest;
    public List<int> levels = new List<int>();
    public List<int> levelsInRequest = new List<int>();
    public int monster;
    public int monsterInRequest;
    public DaylyRewardState daylyRewardState;
    public DaylyRewardState daylyRewardStateInRequest;
    public MissionState missionState;
    public MissionState missionStateInRequest;
}

[Serializable]
public class AnalyticsProfile {
    public bool first5MinutesReported;
    public bool first10MinutesReported;
    public bool first15MinutesReported;
    public int experiment;
}

// The ids of the local notifications scheduled at a pause; a refused schedule's negative id
// is never kept.
[Serializable]
public class LocalNotificationsIds {
    private List<int> list = new List<int>();

    public void Add(int id) {
        if (id >= 0) {
            list.Add(id);
        }
    }

    public List<int> Get() {
        return list;
    }
}

// Shapes the game's records do not use but the codec reads and writes: value types inline and
// in arrays, boxed values, shared and repeated strings, null runs of every length, a cycle.
[Serializable]
public struct Cell {
    public int row;
    public int column;
}

[Serializable]
public class Shapes {
    public Cell origin;
    public Cell[] path;
    public object boxed;
    public string name;
    public string sameName;
    public string[] names;
    public object[] mixed;
    public LevelStats[] stats;
    public List<LevelStats> statList;
    public double ratio;
    public long big;
    public byte small;
    public char letter;
    public decimal price;
    public DateTime[] dates;
    public Shapes next;
}

static class Samples {
    static List<int> Grown(int[] items) {
        // Filled by Add from empty, as the game fills its lists.
        var list = new List<int>();
        foreach (int v in items) {
            list.Add(v);
        }
        return list;
    }

    public static LevelDefinition Level(int n) {
        var d = new LevelDefinition();
        d.boardDim = n;
        d.isTile = new bool[n, n];
        d.chipCreator = new bool[n, n];
        d.fruitsCatcher = new bool[n, n];
        d.grass = new bool[n, n];
        d.monsterTile = new bool[n, n];
        d.greenTile = new bool[n, n];
        d.chipId = new int[n, n];
        d.gooLevel = new int[n, n];
        d.boxLevel = new int[n, n];
        d.stoneLevel = new int[n, n];
        d.chainLevel = new int[n, n];
        d.jellyBlobLevel = new int[n, n];
        d.creatorQueue = new List<int>[n, n];
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                d.isTile[r, c] = (r * 3 + c) % 5 != 0;
                d.chipCreator[r, c] = r == 0;
                d.fruitsCatcher[r, c] = r == n - 1 && c % 2 == 0;
                d.grass[r, c] = (r + c) % 4 == 1;
                d.monsterTile[r, c] = r == 4 && c >= 3 && c <= 5;
                d.greenTile[r, c] = (r * c) % 7 == 3;
                d.chipId[r, c] = (r * 7 + c * 3) % 8 - 1;
                d.gooLevel[r, c] = (r + c) % 3;
                d.boxLevel[r, c] = (r * 2 + c) % 4;
                d.stoneLevel[r, c] = (r + 2 * c) % 4;
                d.chainLevel[r, c] = (r * c) % 3;
                d.jellyBlobLevel[r, c] = (r + c * 5) % 4;
            }
        }
        // Creators on the top row: lists of 1 to 5 chips, empty lists (which share List's one
        // static empty array) and cells without a list.
        for (int c = 0; c < n; ++c) {
            if (c % 3 == 0) {
                var items = new int[c / 2 + 1];
                for (int k = 0; k < items.Length; ++k) {
                    items[k] = (c * 10 + k) % 6 + 1;
                }
                d.creatorQueue[0, c] = Grown(items);
            } else if (c % 3 == 1) {
                d.creatorQueue[0, c] = new List<int>();
            }
        }
        d.availableChips = Grown(new int[] {1, 2, 3, 4, 5});
        d.objective1 = new int[] {1001, 30};
        d.objective2 = new int[] {2002, 15};
        d.objective3 = new int[] {0, 0};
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
        d.mushroomsPropability = 0.1f;
        d.thiefsPropability = 0.75f;
        d.thiefsParams = new int[] {3, 2};
        d.monsterParams = new int[] {1, 2, 3, 4, 5, 6, 7};
        return d;
    }

    public static Shapes Shapes() {
        var s = new Shapes();
        s.origin = new Cell {row = 3, column = 4};
        s.path = new Cell[] {new Cell {row = 1, column = 2}, new Cell {row = 5, column = 6}};
        s.boxed = 17;
        s.name = "grass \u00e9";
        s.sameName = s.name;
        s.names = new string[] {s.name, null, "box", null, null, "box"};
        var mixed = new object[310];
        mixed[0] = s.name;
        mixed[2] = 2.5f;
        mixed[6] = new Cell {row = 7, column = 8};
        mixed[7] = new LevelStats();
        mixed[309] = mixed[7];
        s.mixed = mixed;
        s.stats = new LevelStats[] {new LevelStats(), null, null, (LevelStats)mixed[7]};
        s.statList = new List<LevelStats> {s.stats[0], null};
        s.ratio = -0.125;
        s.big = -1234567890123L;
        s.small = 200;
        s.letter = '\u00e9';
        s.price = 12.34m;
        s.dates = new DateTime[] {new DateTime(5, DateTimeKind.Utc), DateTime.MaxValue};
        s.next = s;
        return s;
    }

    // 0: the pending snapshots shared with the request copy, lists of values; 1: a new queue,
    // whose two empty lists share List's one static empty array and whose snapshots are null;
    // 2: a snapshot of each kind in one place only, one list empty.
    public static TransactionsQueue Queue(int n) {
        var q = new TransactionsQueue();
        if (n == 1) {
            return q;
        }
        q.timestamp = 1709899200123L + n;
        q.coins = 30;
        q.mana = -12;
        q.powerup1 = 1;
        q.powerup2 = 2;
        q.powerup3 = 3;
        q.powerup4 = 4;
        q.powerup5 = int.MaxValue;
        q.removeAds = 1;
        q.coinsInRequest = 7;
        q.manaInRequest = 8;
        q.powerup1InRequest = -1;
        q.powerup2InRequest = -2;
        q.powerup3InRequest = -3;
        q.powerup4InRequest = -4;
        q.powerup5InRequest = int.MinValue;
        q.removeAdsInRequest = 2;
        q.monster = 6;
        q.monsterInRequest = 4;
        if (n == 0) {
            q.levels = Grown(new int[] {17, 3, 250});
            q.levelsInRequest = Grown(new int[] {1, 2});
            q.daylyRewardState =
                new DaylyRewardState(5, 2, 638400000000000000L, 638410000000000000L);
            q.daylyRewardStateInRequest = q.daylyRewardState;
            q.missionState = new MissionState(4, 11, new int[] {4, 5, 6}, new int[] {10, 20, 30},
                                              13, 1709899200000L, false);
            q.missionStateInRequest = q.missionState;
        } else {
            q.levelsInRequest = Grown(new int[] {5, 6, 7, 8, 9});
            q.daylyRewardState = new DaylyRewardState(6, 1, 638500000000000000L, 0L);
            q.daylyRewardStateInRequest =
                new DaylyRewardState(5, 1, 638400000000000000L, 638300000000000000L);
            q.missionStateInRequest = new MissionState(9, 2, new int[] {7, 8, 9},
                                                       new int[] {50, 100, 150}, 150, 0L, true);
        }
        return q;
    }

    public static AnalyticsProfile Analytics() {
        var a = new AnalyticsProfile();
        a.first5MinutesReported = true;
        a.first10MinutesReported = false;
        a.first15MinutesReported = true;
        a.experiment = 2;
        return a;
    }

    // 0: a pause that scheduled nothing; 1: five ids kept of six, the list grown past four.
    public static LocalNotificationsIds NotificationIds(int n) {
        var ids = new LocalNotificationsIds();
        if (n == 1) {
            foreach (int id in new int[] {3, 17, -2, 0, 2147483647, 42}) {
                ids.Add(id);
            }
        }
        return ids;
    }

    const long kBaseTicks = 638400000000000000L;

    static DateTime Date(int i, DateTimeKind kind) {
        return new DateTime(kBaseTicks + i * 123456789012L, kind);
    }

    public static Profile Profile() {
        var p = new Profile();
        p.lastStructureVersion = 3;
        p.soundEnabled = true;
        p.musicEnabled = false;
        p.onlineProfile = true;
        p.onlineProfileId = "peer-42 \u00fcber \u2713";
        p.lives = 4;
        p.coins = 1234;
        p.mana = 56;
        p.powerups = new int[] {1, 2, 3, 4, 5};
        p.removeAds = false;
        p.loseLiveTimestamp = Date(1, DateTimeKind.Utc);
        p.lastCoinTimestamp = Date(2, DateTimeKind.Local);
        p.daylyRewardTimestamp = Date(3, DateTimeKind.Unspecified);
        p.callendarResetTimestamp = DateTime.MinValue;
        p.unlimitedLivesTimestamp = Date(5, DateTimeKind.Local);
        p.firstRunEverTimestamp = Date(6, DateTimeKind.Utc);
        p.realPlayTime = new TimeSpan(98765432100L);
        p.specialOfferPopupTimestamp = Date(8, DateTimeKind.Unspecified);
        p.specialOfferTimestamp = Date(9, DateTimeKind.Local);
        p.specialOfferId = 7;
        p.specialOfferBought = true;
        p.missionType = 2;
        p.missionId = 11;
        p.missionRewardsSets = new int[] {4, 5, 6};
        p.missionTresholds = new int[] {10, 20, 30};
        p.actMissionValue = 13;
        p.missionEndTimestamp = Date(10, DateTimeKind.Utc);
        p.missionSuccess = false;
        p.loseLiveAtStart = true;
        p.lastPlayedLevel = 42;
        p.lastDestroyedMonsterId = 3;
        p.daylyRewardDay = 5;
        p.daylyRewardAvailable = true;
        p.daylyRewardSet = 2;
        p.levelStats = new LevelStats[1000];
        for (int i = 0; i < p.levelStats.Length; ++i) {
            var s = new LevelStats();
            s.passed = i >= 1 && i <= 120;
            s.stars = s.passed ? i % 3 + 1 : 0;
            s.bestScore = s.passed ? i * 137 : 0;
            s.attempts = i <= 150 ? i % 5 : 0;
            p.levelStats[i] = s;
        }
        p.lockTutorialForLevels = Grown(new int[] {3, 7, 12});
        p.lockTutorialForMap = new List<int>();
        p.addBoostersOnNextLevel = new List<int>();
        p.addMovesOnNextLevel = Grown(new int[] {5});
        p.rateLevels = Grown(new int[] {10, 20, 30, 40, 50});
        p.mapChests = new List<int>();
        p.pendingWebhookRewards = new List<WebhookRewardsSet>();
        // Two empty reward lists share List's one static empty array.
        int[][] sets = {new int[] {1, 100, 2, 3}, new int[0], new int[] {3, 1}, new int[0]};
        foreach (int[] pairs in sets) {
            var set = new WebhookRewardsSet();
            set.rewards = new List<WebhookRewardItem>();
            for (int k = 0; k < pairs.Length; k += 2) {
                var item = new WebhookRewardItem();
                item.type = pairs[k];
                item.count = pairs[k + 1];
                set.rewards.Add(item);
            }
            p.pendingWebhookRewards.Add(set);
        }
        return p;
    }
}

// One line per member, in a form both sides can print exactly: booleans as 0/1, floats as
// their bits, dates as ticks/kind, grids as rows of cells, lists as capacity|items.
static class Lines {
    static string B(bool v) {
        return v ? "1" : "0";
    }

    static string F(float v) {
        return BitConverter.ToUInt32(BitConverter.GetBytes(v), 0).ToString();
    }

    static string D(DateTime v) {
        return v.Ticks + "/" + (int)v.Kind;
    }

    static string Ints(int[] v) {
        return v == null ? "null" : string.Join(",", v);
    }

    static string List(List<int> v) {
        return v == null ? "null" : v.Capacity + "|" + string.Join(",", v);
    }

    static string Grid<T>(T[,] g, Func<T, string> cell) {
        if (g == null) {
            return "null";
        }
        var sb = new StringBuilder();
        sb.Append(g.GetLength(0)).Append('x').Append(g.GetLength(1)).Append(':');
        for (int r = 0; r < g.GetLength(0); ++r) {
            if (r > 0) {
                sb.Append(';');
            }
            for (int c = 0; c < g.GetLength(1); ++c) {
                if (c > 0) {
                    sb.Append(',');
                }
                sb.Append(cell(g[r, c]));
            }
        }
        return sb.ToString();
    }

    public static string Level(LevelDefinition d) {
        var o = new StringBuilder();
        Action<string, string> put = (k, v) => o.Append(k).Append('=').Append(v).Append('\n');
        put("boardDim", d.boardDim.ToString());
        put("isTile", Grid(d.isTile, B));
        put("chipCreator", Grid(d.chipCreator, B));
        put("fruitsCatcher", Grid(d.fruitsCatcher, B));
        put("grass", Grid(d.grass, B));
        put("monsterTile", Grid(d.monsterTile, B));
        put("greenTile", Grid(d.greenTile, B));
        Func<int, string> i = v => v.ToString();
        put("chipId", Grid(d.chipId, i));
        put("gooLevel", Grid(d.gooLevel, i));
        put("boxLevel", Grid(d.boxLevel, i));
        put("stoneLevel", Grid(d.stoneLevel, i));
        put("chainLevel", Grid(d.chainLevel, i));
        put("jellyBlobLevel", Grid(d.jellyBlobLevel, i));
        put("creatorQueue", Grid(d.creatorQueue, List));
        put("availableChips", List(d.availableChips));
        put("objective1", Ints(d.objective1));
        put("objective2", Ints(d.objective2));
        put("objective3", Ints(d.objective3));
        put("moves", d.moves.ToString());
        put("star1", d.star1.ToString());
        put("star2", d.star2.ToString());
        put("star3", d.star3.ToString());
        put("shortFinisher", B(d.shortFinisher));
        put("generateFruits", B(d.generateFruits));
        put("generateBush", B(d.generateBush));
        put("generateMushrooms", B(d.generateMushrooms));
        put("generateThiefs", B(d.generateThiefs));
        put("haveMonster", B(d.haveMonster));
        put("bushPropability", F(d.bushPropability));
        put("mushroomsPropability", F(d.mushroomsPropability));
        put("thiefsPropability", F(d.thiefsPropability));
        put("thiefsParams", Ints(d.thiefsParams));
        put("monsterParams", Ints(d.monsterParams));
        return o.ToString();
    }

    static string Reward(DaylyRewardState s) {
        return s == null ? "null"
                         : s.day + "," + s.set + "," + s.timestamp + "," + s.resetTimestamp;
    }

    static string Mission(MissionState s) {
        if (s == null) {
            return "null";
        }
        return s.missionType + "," + s.missionId + "," + Ints(s.missionRewardsSets) + "," +
               Ints(s.missionTresholds) + "," + s.actMissionValue + "," + s.missionEndTimestamp +
               "," + B(s.missionSuccess);
    }

    public static string Queue(TransactionsQueue q) {
        var o = new StringBuilder();
        Action<string, string> put = (k, v) => o.Append(k).Append('=').Append(v).Append('\n');
        put("timestamp", q.timestamp.ToString());
        put("counters", string.Join(",", new int[] {q.coins, q.mana, q.powerup1, q.powerup2,
                                                    q.powerup3, q.powerup4, q.powerup5,
                                                    q.removeAds}));
        put("countersInRequest",
            string.Join(",", new int[] {q.coinsInRequest, q.manaInRequest, q.powerup1InRequest,
                                        q.powerup2InRequest, q.powerup3InRequest,
                                        q.powerup4InRequest, q.powerup5InRequest,
                                        q.removeAdsInRequest}));
        put("levels", List(q.levels));
        put("levelsInRequest", List(q.levelsInRequest));
        put("monster", q.monster + "," + q.monsterInRequest);
        put("daylyRewardState", Reward(q.daylyRewardState));
        put("daylyRewardStateInRequest", Reward(q.daylyRewardStateInRequest));
        put("daylyRewardShared", B(q.daylyRewardState != null &&
                                   ReferenceEquals(q.daylyRewardState,
                                                   q.daylyRewardStateInRequest)));
        put("missionState", Mission(q.missionState));
        put("missionStateInRequest", Mission(q.missionStateInRequest));
        put("missionShared", B(q.missionState != null &&
                               ReferenceEquals(q.missionState, q.missionStateInRequest)));
        return o.ToString();
    }

    public static string Analytics(AnalyticsProfile a) {
        return "first5MinutesReported=" + B(a.first5MinutesReported) + "\n" +
               "first10MinutesReported=" + B(a.first10MinutesReported) + "\n" +
               "first15MinutesReported=" + B(a.first15MinutesReported) + "\n" +
               "experiment=" + a.experiment + "\n";
    }

    public static string NotificationIds(LocalNotificationsIds ids) {
        return "list=" + List(ids.Get()) + "\n";
    }

    public static string Profile(Profile p) {
        var o = new StringBuilder();
        Action<string, string> put = (k, v) => o.Append(k).Append('=').Append(v).Append('\n');
        put("lastStructureVersion", p.lastStructureVersion.ToString());
        put("soundEnabled", B(p.soundEnabled));
        put("musicEnabled", B(p.musicEnabled));
        put("onlineProfile", B(p.onlineProfile));
        put("onlineProfileId", p.onlineProfileId == null ? "null" : "'" + p.onlineProfileId + "'");
        put("lives", p.lives.ToString());
        put("coins", p.coins.ToString());
        put("mana", p.mana.ToString());
        put("powerups", Ints(p.powerups));
        put("removeAds", B(p.removeAds));
        put("loseLiveTimestamp", D(p.loseLiveTimestamp));
        put("lastCoinTimestamp", D(p.lastCoinTimestamp));
        put("daylyRewardTimestamp", D(p.daylyRewardTimestamp));
        put("callendarResetTimestamp", D(p.callendarResetTimestamp));
        put("unlimitedLivesTimestamp", D(p.unlimitedLivesTimestamp));
        put("firstRunEverTimestamp", D(p.firstRunEverTimestamp));
        put("realPlayTime", p.realPlayTime.Ticks.ToString());
        put("specialOfferPopupTimestamp", D(p.specialOfferPopupTimestamp));
        put("specialOfferTimestamp", D(p.specialOfferTimestamp));
        put("specialOfferId", p.specialOfferId.ToString());
        put("specialOfferBought", B(p.specialOfferBought));
        put("missionType", p.missionType.ToString());
        put("missionId", p.missionId.ToString());
        put("missionRewardsSets", Ints(p.missionRewardsSets));
        put("missionTresholds", Ints(p.missionTresholds));
        put("actMissionValue", p.actMissionValue.ToString());
        put("missionEndTimestamp", D(p.missionEndTimestamp));
        put("missionSuccess", B(p.missionSuccess));
        put("loseLiveAtStart", B(p.loseLiveAtStart));
        put("lastPlayedLevel", p.lastPlayedLevel.ToString());
        put("lastDestroyedMonsterId", p.lastDestroyedMonsterId.ToString());
        put("daylyRewardDay", p.daylyRewardDay.ToString());
        put("daylyRewardAvailable", B(p.daylyRewardAvailable));
        put("daylyRewardSet", p.daylyRewardSet.ToString());
        if (p.levelStats == null) {
            put("levelStats", "null");
        } else {
            put("levelStats", p.levelStats.Length.ToString());
            for (int i = 0; i < p.levelStats.Length; ++i) {
                LevelStats s = p.levelStats[i];
                put("levelStats[" + i + "]", s == null ? "null"
                                                       : B(s.passed) + "," + s.stars + "," +
                                                             s.bestScore + "," + s.attempts);
            }
        }
        put("lockTutorialForLevels", List(p.lockTutorialForLevels));
        put("lockTutorialForMap", List(p.lockTutorialForMap));
        put("addBoostersOnNextLevel", List(p.addBoostersOnNextLevel));
        put("addMovesOnNextLevel", List(p.addMovesOnNextLevel));
        put("rateLevels", List(p.rateLevels));
        put("mapChests", List(p.mapChests));
        if (p.pendingWebhookRewards == null) {
            put("pendingWebhookRewards", "null");
        } else {
            put("pendingWebhookRewards", p.pendingWebhookRewards.Capacity + "|" +
                                             p.pendingWebhookRewards.Count);
            for (int i = 0; i < p.pendingWebhookRewards.Count; ++i) {
                WebhookRewardsSet set = p.pendingWebhookRewards[i];
                var items = new StringBuilder();
                if (set == null || set.rewards == null) {
                    items.Append("null");
                } else {
                    items.Append(set.rewards.Capacity).Append('|');
                    for (int k = 0; k < set.rewards.Count; ++k) {
                        if (k > 0) {
                            items.Append(',');
                        }
                        WebhookRewardItem item = set.rewards[k];
                        items.Append(item == null ? "null" : item.type + ":" + item.count);
                    }
                }
                put("pendingWebhookRewards[" + i + "]", items.ToString());
            }
        }
        return o.ToString();
    }
}

static class NrbfPeer {
    static object Read(string path) {
        using (var stream = File.OpenRead(path)) {
            return new BinaryFormatter().Deserialize(stream);
        }
    }

    static void Write(string path, object value) {
        using (var stream = File.Create(path)) {
            new BinaryFormatter().Serialize(stream, value);
        }
    }

    static void WriteText(string path, string text) {
        File.WriteAllText(path, text, new UTF8Encoding(false));
    }

    static int Bench(string path, int iterations) {
        byte[] bytes = File.ReadAllBytes(path);
        var formatter = new BinaryFormatter();
        object last = null;
        // Warm the JIT and the formatter's type caches, as our benchmark warms its own.
        for (int i = 0; i < 20; ++i) {
            last = formatter.Deserialize(new MemoryStream(bytes, false));
        }
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < iterations; ++i) {
            last = formatter.Deserialize(new MemoryStream(bytes, false));
        }
        clock.Stop();
        double ns = clock.Elapsed.TotalMilliseconds * 1e6 / iterations;
        Console.WriteLine("{0} {1:F0} ns/op over {2} iterations ({3})", Path.GetFileName(path), ns,
                          iterations, last.GetType().Name);
        return 0;
    }

    // The other way: the object read once, then written again and again into memory.
    static int BenchEncode(string path, int iterations) {
        byte[] bytes = File.ReadAllBytes(path);
        var formatter = new BinaryFormatter();
        object value = formatter.Deserialize(new MemoryStream(bytes, false));
        long written = 0;
        for (int i = 0; i < 20; ++i) {
            var warm = new MemoryStream();
            formatter.Serialize(warm, value);
            written = warm.Length;
        }
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < iterations; ++i) {
            var stream = new MemoryStream();
            formatter.Serialize(stream, value);
            written = stream.Length;
        }
        clock.Stop();
        double ns = clock.Elapsed.TotalMilliseconds * 1e6 / iterations;
        Console.WriteLine("{0} {1:F0} ns/op over {2} iterations ({3} bytes)",
                          Path.GetFileName(path), ns, iterations, written);
        return 0;
    }

    static int Main(string[] args) {
        try {
            if ((args.Length == 2 || args.Length == 3) && args[0] == "write-level") {
                Write(args[1], Samples.Level(args.Length == 3 ? int.Parse(args[2]) : 10));
            } else if (args.Length == 2 && args[0] == "write-profile") {
                Write(args[1], Samples.Profile());
            } else if (args.Length == 2 && args[0] == "write-shapes") {
                Write(args[1], Samples.Shapes());
            } else if (args.Length == 3 && args[0] == "write-transactions") {
                Write(args[1], Samples.Queue(int.Parse(args[2])));
            } else if (args.Length == 2 && args[0] == "write-analytics") {
                Write(args[1], Samples.Analytics());
            } else if (args.Length == 3 && args[0] == "write-notifications") {
                Write(args[1], Samples.NotificationIds(int.Parse(args[2])));
            } else if (args.Length == 3 && args[0] == "dump-notifications") {
                WriteText(args[2], Lines.NotificationIds((LocalNotificationsIds)Read(args[1])));
            } else if (args.Length == 3 && args[0] == "dump-transactions") {
                WriteText(args[2], Lines.Queue((TransactionsQueue)Read(args[1])));
            } else if (args.Length == 3 && args[0] == "dump-analytics") {
                WriteText(args[2], Lines.Analytics((AnalyticsProfile)Read(args[1])));
            } else if (args.Length == 3 && args[0] == "dump-level") {
                WriteText(args[2], Lines.Level((LevelDefinition)Read(args[1])));
            } else if (args.Length == 3 && args[0] == "dump-profile") {
                WriteText(args[2], Lines.Profile((Profile)Read(args[1])));
            } else if (args.Length == 3 && args[0] == "bench") {
                return Bench(args[1], int.Parse(args[2]));
            } else if (args.Length == 3 && args[0] == "bench-encode") {
                return BenchEncode(args[1], int.Parse(args[2]));
            } else {
                Console.Error.WriteLine("usage: Quillmere.exe write-level OUT [N] | " +
                                        "write-profile|write-shapes|write-analytics OUT | " +
                                        "write-transactions|write-notifications OUT N | " +
                                        "dump-level|dump-profile|dump-transactions|" +
                                        "dump-analytics|dump-notifications IN OUT | " +
                                        "bench|bench-encode IN ITERATIONS");
                return 2;
            }
            return 0;
        } catch (Exception e) {
            Console.Error.WriteLine("NrbfPeer: " + e);
            return 1;
        }
    }
}
