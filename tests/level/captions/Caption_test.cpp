/*
 * Builds praise captions on a loaded board and checks the order of their words and how long they
 * stay up. The turn is kept in a static index, so it runs on through new captions and even through
 * a new board harness. The test resets that index first, since its expected words depend on the
 * starting place.
 */
#include "level/captions/Caption.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

constexpr const char* kBoard = "moves: 9\n1 2 3\n2 3 1\n3 1 2\n";

// A praise caption with its shadow and face, as the level controller makes it; the words
// the two show.
std::pair<std::string, std::string> Praise(BoardHarness& h,
                                           std::vector<engine::Ref<engine::GameObject>>& made) {
    engine::Engine& engine = h.engine();
    Caption* caption = nullptr;
    {
        // The labels are attached inside the scope because the caption has written its word by the
        // time the scope closes, with no frame stepped.
        engine::Engine::BuildScope scope(engine);
        engine::GameObject* root = engine.CreateObject("PraiseCaption");
        caption = root->AddComponent<Caption>();
        for (const char* name : {"shadow", "face"}) {
            caption->texts.push_back(
                engine.CreateObject(name, &root->transform())->AddComponent<engine::TextLabel>());
        }
    }
    made.push_back(&caption->gameObject());
    return {caption->texts[0]->text(), caption->texts[1]->text()};
}

TEST(CaptionTest, PraiseWordsTakeTurnsAcrossCaptionsAndLevels) {
    Caption::index = 0;  // as the program starts
    std::vector<std::string> words;
    std::vector<engine::Ref<engine::GameObject>> made;
    {
        BoardHarness h;
        h.Load(kBoard);
        for (int i = 0; i < 7; ++i) {
            const auto [shadow, face] = Praise(h, made);
            EXPECT_EQ(shadow, face);
            words.push_back(face);
        }
        EXPECT_EQ(words, (std::vector<std::string>{"Magical", "Wizardry", "Fairy", "Witchcraft",
                                                   "Wild Magic", "Awesome", "Magical"}));
        // At 60 frames a second, 110 frames are about 1.83 s and the 15 more make about 2.08 s,
        // either side of the limit.
        h.runner().Step(110);
        EXPECT_TRUE(made.back()) << "still up before 2 s";
        h.runner().Step(15);
        for (const auto& caption : made) {
            EXPECT_FALSE(caption) << "gone 2 s after it appeared";
        }
    }
    BoardHarness next;  // the next level
    next.Load(kBoard);
    // Seven words are used up by now, so the eighth is one past the start of the six-word round.
    EXPECT_EQ(Praise(next, made).second, "Wizardry");
}

}  // namespace
