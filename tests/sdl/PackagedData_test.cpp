// The art and sounds the build makes are where the game looks for them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardTemplates.h"
#include "board/JellyBlobBreakEffect.h"
#include "board/monster/Monster.h"
#include "board/monster/MonstersMetadata.h"
#include "common/Constans.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "level/BackgroundManager.h"
#include "level/tutorial/GuidePictures.h"
#include "meta/mana/ManaWindowLook.h"
#include "meta/mana/WindowBuyMana.h"
#include "meta/start/StartWindowLook.h"
#include "meta/start/WindowStartLevel.h"
#include "meta/start/WindowStartLevelNew.h"

namespace {

using engine::Resources;

// Gives each test the generated data folder as a place to look for resources and takes it away
// again. The roots are set through static calls, so they outlive a fixture object; clearing them
// keeps one test's folder from being searched by the next. TearDown also runs after a failed
// ASSERT, which leaves only the test body.
class PackagedDataTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR); }
    void TearDown() override { Resources::ClearSearchRoots(); }
};

// Walks an object and its descendants depth first and adds the names of the sprites they can show,
// without the ".png" ending. The caller's set is added to and not cleared, so one set can gather
// several templates, and a name met twice is kept once.
void CollectSprites(const engine::GameObject& object, std::set<std::string>& sprites) {
    for (const engine::SpriteRenderer* renderer : object.GetComponents<engine::SpriteRenderer>()) {
        // A renderer with no sprite set has an empty name. If it were added, the test would later
        // look for a file called ".png" and fail.
        if (!renderer->sprite().empty()) {
            sprites.insert(renderer->sprite());
        }
    }
    // A jelly flash picks its picture by the blob's colour and hit points.
    if (const auto* jelly = object.GetComponent<JellyBlobBreakEffect>()) {
        // The six lists are reached through their addresses, so none is copied. All their entries
        // go in, since the renderer holds only the picture it has at the moment and the other
        // stages would be missed.
        for (const auto* colour : {&jelly->yellow, &jelly->orange, &jelly->red, &jelly->voilet,
                                   &jelly->green, &jelly->blue}) {
            sprites.insert(colour->begin(), colour->end());
        }
    }
    // A monster takes the picture of its kind when its level names no avatar.
    if (object.GetComponent<Monster>() != nullptr) {
        // Both ends count: kinds 1 to 9 are asked for. A tenth kind needs this bound raised, or
        // its picture goes unchecked without a failure.
        for (int32_t kind = 1; kind <= 9; ++kind) {
            sprites.insert(Monster::KindPicture(MONSTER_TYPE{kind}));
        }
    }
    // Nothing here asks whether a child is active, which is how hidden parts come to be included.
    for (const engine::Transform* child : object.transform().children()) {
        CollectSprites(child->gameObject(), sprites);
    }
}

// Every picture of every board template, hidden parts included; a renamed or lost source
// shows up here.
TEST_F(PackagedDataTest, EverySpriteTheBoardDrawsIsThere) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    // Registration has to come before Names() is read, as the loop below covers just the templates
    // the engine knows by then.
    BoardTemplates::Register(engine);
    std::set<std::string> sprites;
    for (const std::string& name : engine.templates().Names()) {
        engine::GameObject* made = engine.Instantiate(name, engine::Vector3{});
        // An ASSERT, because the next line dereferences the object; going on with null would crash
        // instead of naming the template.
        ASSERT_NE(made, nullptr) << name;
        CollectSprites(*made, sprites);
    }
    // Guards the last loop of this test: with an empty or nearly empty set it would pass while
    // checking next to nothing.
    EXPECT_GT(sprites.size(), 100u) << "the templates draw the board's whole art";
    // These names must come out of the walk itself. The count above could stay over 100 while a
    // whole kind of part, such as the frame or the monster, was no longer collected.
    for (const char* chip : {"Board/Chips/red", "Board/Chips/bomb_hedgehog", "Board/Frame/up_full",
                             "Board/Layers/jelly_Blue3", "Board/Effects/tip_vertical",
                             "Board/Monster/gnome", "Board/Monster/hp_fill"}) {
        EXPECT_TRUE(sprites.count(chip)) << chip;
    }
    // EXPECT rather than ASSERT, so that one run names all the missing pictures.
    for (const std::string& sprite : sprites) {
        EXPECT_TRUE(Resources::Exists(sprite + ".png")) << sprite;
    }
}

// Reads the whole file as bytes; binary mode keeps line-end translation from altering a PNG. A
// file that can't be opened gives an empty string, which PngSize and SvgAttribute both turn into
// an empty result.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Width and height from a PNG's header chunk.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& path) {
    const std::string bytes = ReadFile(path);
    // The length is tested first because compare() throws when its start lies past the end. 24
    // bytes are the least that hold the 8-byte signature, the chunk's length and name (4 each) and
    // the two 4-byte sizes.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    // Puts four bytes together with the highest first: 00 00 01 00 gives 256.
    auto bigEndian = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            // Without the cast, a byte of 0x80 or more could be negative where char is signed, and
            // its extended sign bits would overwrite the bytes already gathered.
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return static_cast<int>(value);
    };
    return std::pair{bigEndian(16), bigEndian(20)};
}

// A whole-number attribute of the first <svg> element.
std::optional<int> SvgAttribute(const std::string& text, const std::string& name) {
    const size_t start = text.find("<svg");
    // The search begins at the element, so the '>' of an XML declaration or comment before it
    // isn't taken. If "<svg" was not found, start is npos and this search fails too, so both can
    // be tested together afterwards.
    const size_t end = text.find('>', start);
    if (start == std::string::npos || end == std::string::npos) {
        return std::nullopt;
    }
    // Only the opening tag is kept, so a width on a shape inside the drawing can't be mistaken for
    // the picture's own.
    const std::string element = text.substr(start, end - start);
    // The leading space keeps "width" from matching inside "stroke-width". It also means that an
    // attribute which follows a line break instead of a space is not found.
    const size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    // The 3 covers the space, the equals sign and the opening quote. With ` width="256"` found at
    // 4, the digits start at 4 + 5 + 3 = 12.
    const size_t digits = at + name.size() + 3;
    const size_t close = element.find('"', digits);
    const std::string value = element.substr(digits, close - digits);
    // Units, percentages, signs and fractions such as "256px" or "25.5" are refused here, so stoi
    // is never handed text without digits and never silently drops an ending.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(value);
}

// Width and height the <svg> element gives.
std::optional<std::pair<int, int>> SvgSize(const std::filesystem::path& path) {
    const std::string text = ReadFile(path);
    const std::optional<int> width = SvgAttribute(text, "width");
    const std::optional<int> height = SvgAttribute(text, "height");
    // Both are required; a source that gives only a viewBox has no size as far as this test is
    // concerned.
    if (!width || !height) {
        return std::nullopt;
    }
    return std::pair{*width, *height};
}

// Every interface picture is drawn at the size its source gives, and the windows, buttons and
// counters find the ones they are made of.
TEST_F(PackagedDataTest, EveryInterfacePictureIsDrawnAtItsSize) {
    const std::filesystem::path sources = QUILLMERE_ART_UI_DIR;
    std::set<std::string> drawn;
    for (const auto& entry : std::filesystem::directory_iterator(sources)) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const std::optional<std::pair<int, int>> expected = SvgSize(entry.path());
        // This must stop the test before the comparison: two empty optionals are equal, so a
        // source without a size and a PNG that is missing would otherwise count as a match.
        ASSERT_TRUE(expected) << "no width and height on the <svg> element";
        EXPECT_EQ(
            PngSize(std::filesystem::path(QUILLMERE_GENERATED_DATA_DIR) / "UI" / (name + ".png")),
            expected);
        // The size above is read straight from the folder; this asks through the search roots, the
        // way in which the game finds the picture.
        EXPECT_TRUE(Resources::Exists("UI/" + name + ".png"));
        drawn.insert(name);
    }
    // The loop above follows whatever the folder holds, so a deleted source would simply not be
    // visited. This fixed list makes such a loss fail.
    for (const char* name :
         {"Panel",        "PanelHeader",  "ButtonGreen", "ButtonBlue",     "ButtonRed",
          "ButtonOrange", "ButtonClose",  "IconHeart",   "IconCoin",       "IconMana",
          "IconPlus",     "IconShop",     "IconWifiOn",  "IconWifiOff",    "IconInfinity",
          "Spinner",      "BarBack",      "BarFill",     "ToggleOn",       "ToggleOff",
          "Checkmark",    "ScrollHandle", "White",       "CurtainPattern", "HouseAdBackground",
          "Notice",       "IconVideo"}) {
        EXPECT_TRUE(drawn.count(name)) << name;
    }
    // What the windows are laid out for: the panel's and the buttons' slices, full-screen
    // pictures of the phone-sized screen.
    EXPECT_EQ(SvgSize(sources / "Panel.svg"), (std::pair{256, 256}));
    // The extra parentheses around the pair are needed: the preprocessor would split the macro's
    // arguments at the comma within the braces.
    EXPECT_EQ(SvgSize(sources / "ButtonGreen.svg"), (std::pair{320, 120}));
    EXPECT_EQ(SvgSize(sources / "ButtonClose.svg"), (std::pair{96, 96}));
    EXPECT_EQ(SvgSize(sources / "White.svg"), (std::pair{8, 8}));
    EXPECT_EQ(SvgSize(sources / "CurtainPattern.svg"), (std::pair{540, 960}));
    EXPECT_EQ(SvgSize(sources / "HouseAdBackground.svg"), (std::pair{540, 960}));
}

// The packaged picture of a sprite and its size, read from the generated data folder.
std::optional<std::pair<int, int>> DrawnSize(const std::string& sprite) {
    // A picture that is missing and one that isn't a PNG both give an empty result, which never
    // equals the size a test expects, so callers need no separate check for the file.
    if (!Resources::Exists(sprite + ".png")) {
        return std::nullopt;
    }
    return PngSize(std::filesystem::path(QUILLMERE_GENERATED_DATA_DIR) / (sprite + ".png"));
}

// A level's monster shows its avatar on the board, in the start window and in the gallery:
// every avatar of the table has a square portrait.
TEST_F(PackagedDataTest, EveryMonsterAvatarHasItsPortrait) {
    std::set<std::string> drawn;
    for (int32_t id = MonstersMetadata::firstAvatar; id <= MonstersMetadata::lastAvatar; ++id) {
        const std::optional<std::string> sprite = MonstersMetadata::AvatarSprite(id);
        // The sprite is dereferenced below, so an id without one has to end the test here.
        ASSERT_TRUE(sprite) << id;
        EXPECT_EQ(DrawnSize(*sprite), (std::pair{256, 256})) << *sprite;
        drawn.insert(*sprite);
    }
    // Counts different names, so two avatars that share one portrait fail, as does a range of ids
    // that has shrunk.
    EXPECT_EQ(drawn.size(), 21u);
}

// Each level's two backgrounds, the wide one and the tall one, are pictures of the screen's
// proportions; all ten of each orientation are used.
TEST_F(PackagedDataTest, EveryLevelHasBothBackgroundsAtScreenSize) {
    std::set<std::string> landscapes;
    std::set<std::string> portraits;
    // Goes one level past the last, so the number after maxLevel must also give backgrounds that
    // exist.
    for (int32_t level = 1; level <= Constans::maxLevel + 1; ++level) {
        landscapes.insert(BackgroundManager::LandscapeTemplateName(level));
        portraits.insert(BackgroundManager::PortraitTemplateName(level));
    }
    // Level 1000 joins the same sets, so its names are held to the same sizes and may not bring
    // either count above ten.
    landscapes.insert(BackgroundManager::LandscapeTemplateName(1000));
    portraits.insert(BackgroundManager::PortraitTemplateName(1000));
    // Repeated names fall together in the set. Fewer than ten means that a background is never
    // picked, more that a name outside the ten has appeared.
    EXPECT_EQ(landscapes.size(), 10u);
    EXPECT_EQ(portraits.size(), 10u);
    for (const std::string& name : landscapes) {
        EXPECT_EQ(DrawnSize(name), (std::pair{960, 540})) << name;
    }
    for (const std::string& name : portraits) {
        EXPECT_EQ(DrawnSize(name), (std::pair{540, 960})) << name;
    }
}

// Every guide stands beside both balloons of the tutorial, and leans on the start windows.
TEST_F(PackagedDataTest, EveryGuideHasItsPictureForEachBalloon) {
    for (int32_t type = 1; type <= GuidePictures::kCount; ++type) {
        for (const DIRECTION balloon : {DIRECTION::UP, DIRECTION::DOWN}) {
            const std::string sprite = GuidePictures::Sprite(AVATAR_TYPE{type}, balloon);
            // Checked before DrawnSize, since an empty name would be looked up as ".png" and the
            // failure would not tell which guide has no picture.
            ASSERT_FALSE(sprite.empty()) << type;
            EXPECT_EQ(DrawnSize(sprite), (std::pair{256, 256})) << sprite;
        }
    }
}

// The same walk as CollectSprites, but over interface images: a SpriteRenderer below a window is
// not seen here, nor is an Image below a board template there.
void CollectPictures(const engine::GameObject& object, std::set<std::string>& sprites) {
    for (const engine::ui::Image* image : object.GetComponents<engine::ui::Image>()) {
        if (!image->sprite().empty()) {
            sprites.insert(image->sprite());
        }
    }
    for (const engine::Transform* child : object.transform().children()) {
        CollectPictures(child->gameObject(), sprites);
    }
}

// Every picture of the start-level windows and the mana windows, hidden parts included.
TEST_F(PackagedDataTest, EveryPictureOfTheStartAndManaWindowsIsThere) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    // A common parent for the three windows. They are only built and no frame is run, so the
    // pictures collected are those set while building.
    engine::GameObject* root = engine.CreateObject("Windows");
    std::set<std::string> sprites;
    CollectPictures(StartWindowLook::BuildMapWindow(engine, root->transform())->gameObject(),
                    sprites);
    CollectPictures(StartWindowLook::BuildOlderWindow(engine, root->transform())->gameObject(),
                    sprites);
    CollectPictures(ManaWindowLook::BuildMapWindow(engine, root->transform())->gameObject(),
                    sprites);
    // The three windows share one set, so this is the number of different pictures in all of them
    // together; it keeps the loop below from passing on an empty set.
    EXPECT_GT(sprites.size(), 40u);
    for (const std::string& sprite : sprites) {
        EXPECT_TRUE(Resources::Exists(sprite + ".png")) << sprite;
    }
}

// Each of the sound manager's clips is a real sound: short for an effect, long for music.
TEST_F(PackagedDataTest, EverySoundIsAWaveOfReasonableLength) {
    for (const char* effect : {"uiButton",
                               "windowApear",
                               "liveApear",
                               "chipDrop",
                               "match",
                               "badMove",
                               "objectiveCharger",
                               "liner",
                               "bomb",
                               "rainbow",
                               "selectPowerup",
                               "pwpHammer",
                               "pwpShuffler",
                               "pwpClonner",
                               "starApear",
                               "ice",
                               "cage",
                               "goldTile",
                               "levelCompleted",
                               "levelSummaryWindow",
                               "levelSummaryStar1",
                               "levelSummaryStar2",
                               "levelSummaryStar3",
                               "outOfMoves",
                               "finisherCharger",
                               "caption1",
                               "caption2",
                               "caption3",
                               "mapStarFly",
                               "mapStarFinish",
                               "takePhoto",
                               "photoSelect",
                               "claimReward",
                               "powerupCharged",
                               "monsterDeath",
                               "ivyGrowth",
                               "reward",
                               "tornado"}) {
        // The names are bare; the folder is put in front here, and music has a folder of its own
        // below.
        const engine::AudioClipHandle clip =
            engine::AudioClip::Load(std::string("Sounds/") + effect);
        EXPECT_TRUE(clip->found()) << effect;
        // The lower bound refuses a clip that loads but holds next to no sound.
        EXPECT_GT(clip->length(), 0.03f) << effect;
        EXPECT_LT(clip->length(), 2.0f) << effect;
    }
    for (const char* music : {"map", "level1", "level2", "level3"}) {
        const engine::AudioClipHandle clip =
            engine::AudioClip::Load(std::string("Sounds/Music/") + music);
        EXPECT_TRUE(clip->found()) << music;
        // Music has no upper bound. Effects must stay under 2 and music must be over 10, so a file
        // put in the other's place fails.
        EXPECT_GT(clip->length(), 10.0f) << music;
    }
}

}  // namespace
