#include "engine/sdl/EventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/ScopedEnv.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/SdlLibraries.h"
#include "tests/support/CallbackRecorder.h"

namespace {

using engine::sdl::EventPump;

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// A window of SDL's dummy video driver, which needs no display; the events are made here
// and handed to the pump one by one, as SDL would hand them over.
class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        libraries = engine::sdl::SdlLibraries::Open(&error);
        ASSERT_TRUE(libraries) << error;
        window = engine::sdl::GameWindow::Open({}, &error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override {
        window.reset();
        libraries.reset();
    }

    engine::ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    std::unique_ptr<engine::sdl::SdlLibraries> libraries;
    std::unique_ptr<engine::sdl::GameWindow> window;
};

// Minimised or hidden is the phone's trip to the background; shown or restored its return.
// The pair a window manager reports for one trip is one pause and one resume, and a window
// that merely loses the focus is not paused but lets go of the pointer.
TEST_F(EventPumpTest, WindowEventsPauseAndResumeTheGame) {
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        std::vector<std::string> heard;
        bool away;
        bool pointerHeld;
    };
    const std::vector<Case> cases = {
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, {"game.pause"}, true, false},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN}, {"game.pause"}, true, false},
        {"hidden and minimised",
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED},
         {"game.pause"},
         true,
         false},
        {"minimised, restored",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {"game.pause", "game.resume"},
         false,
         false},
        {"hidden, shown and restored",
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN,
          SDL_WINDOWEVENT_RESTORED},
         {"game.pause", "game.resume"},
         false,
         false},
        {"twice away and back",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_HIDDEN,
          SDL_WINDOWEVENT_SHOWN},
         {"game.pause", "game.resume", "game.pause", "game.resume"},
         false,
         false},
        {"shown while never away",
         {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED},
         {},
         false,
         true},
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, {}, false, false},
        {"focus lost and gained",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {},
         false,
         false},
        {"focus gained", {SDL_WINDOWEVENT_FOCUS_GAINED}, {}, false, true},
        {"minimised, then focus lost and gained",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"game.pause"},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;  // outlives the engine, which writes to it as it goes
        engine::Engine engine;
        engine.CreateObject("listener")
            ->AddComponent<testing_support::CallbackRecorder>(log, "game");
        EventPump pump(*window, engine);
        engine.input().SetPointerHeld(true);  // the player's finger is on a chip
        engine.Frame();
        ASSERT_TRUE(engine.input().pointerHeld());
        log.clear();

        for (const SDL_WindowEventID id : c.events) {
            EXPECT_TRUE(pump.Handle(WindowEvent(id)));
        }
        EXPECT_EQ(log, c.heard);
        EXPECT_EQ(pump.away(), c.away);
        EXPECT_EQ(engine.applicationPaused(), c.away);
        EXPECT_EQ(engine.input().pointerHeld(), c.pointerHeld);
    }
}

}  // namespace

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    return event;
}

// What the keys type reaches the frame as text; Backspace and Return stay keys, which a text
// field reads beside it.
TEST_F(EventPumpTest, TypedTextAndTheEditingKeysReachTheFrame) {
    engine::Engine engine;
    EventPump pump(*window, engine);
    for (const char* typed : {"An", "n\xC3\xA9"}) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, typed, sizeof event.text.text);
        EXPECT_TRUE(pump.Handle(event));
    }
    EXPECT_TRUE(pump.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE)));
    engine.Frame();
    EXPECT_EQ(engine.input().text(), "Ann\xC3\xA9");
    EXPECT_TRUE(engine.input().KeyPressed(engine::Key::Backspace));

    EXPECT_TRUE(pump.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_BACKSPACE)));
    EXPECT_TRUE(pump.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN)));
    engine.Frame();
    EXPECT_EQ(engine.input().text(), "");
    EXPECT_TRUE(engine.input().KeyPressed(engine::Key::Return));
}

}  // namespace
