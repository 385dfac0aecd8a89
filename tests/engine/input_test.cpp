/*
 * Feeds touches, keys and window events to the engine and checks what a game sees of them frame by
 * frame. Input calls queue up and take effect at the next Step, so the tests describe each frame's
 * touches as a line of text and compare that. The window tests run a real Window on SDL's dummy
 * driver with a scripted component inside, which pushes the next events once it has noticed the
 * effect of the last. Others cover opening addresses and the pacing of frames.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/platform/frame_clock.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string DescribeTouches() {
  // Indexed by the numeric value of the phase, so the names must keep the order of its
  // enumerators.
  constexpr const char* PHASES[] = {"began", "moved", "still", "ended", "canceled"};
  std::vector<std::string> touches;
  for (const Touch& touch : Input::Touches()) {
    touches.push_back(fmt::format("{} {} {:.0f},{:.0f}", touch.finger,
                                  PHASES[static_cast<int>(touch.phase)], touch.position.x,
                                  touch.position.y));
  }
  return fmt::to_string(fmt::join(touches, "; "));
}

class InputTest : public EngineTest {
 protected:
  std::string NextFrame() {
    Step();
    return DescribeTouches();
  }
};

TEST_F(InputTest, AFingerHasOnePhaseInEveryFrame) {
  Input::Press(3, {1, 1});
  // Nothing shows before the next frame starts.
  EXPECT_EQ(DescribeTouches(), "");
  EXPECT_EQ(NextFrame(), "3 began 1,1");
  EXPECT_TRUE(Input::PointerDown() && Input::PointerHeld());

  // A move to the same place is no movement, so the finger is still.
  Input::Move(3, {1, 1});
  Input::Press(0, {9, 9});
  EXPECT_EQ(NextFrame(), "3 still 1,1; 0 began 9,9");
  EXPECT_FALSE(Input::PointerDown());

  // Two moves in one frame merge into one: from 1,1 to 4,2 makes a delta of 3,1.
  Input::Move(3, {2, 1});
  Input::Move(3, {4, 2});
  EXPECT_EQ(NextFrame(), "3 moved 4,2; 0 still 9,9");
  EXPECT_EQ(Input::Touches()[0].delta, Vec2(3, 1));

  Input::Release(3);
  EXPECT_EQ(NextFrame(), "3 ended 4,2; 0 still 9,9");
  EXPECT_TRUE(Input::PointerUp() && !Input::PointerHeld());

  Input::CancelTouches();
  EXPECT_EQ(NextFrame(), "0 canceled 9,9");
  // The finger was canceled and is gone, so its late release brings no second end. The move still
  // updates the pointer's position, as a mouse without a pressed button does.
  Input::Release(0);
  Input::Move(0, {5, 5});
  EXPECT_EQ(NextFrame(), "");
  EXPECT_EQ(Input::PointerPosition(), Vec2(5, 5));
}

TEST_F(InputTest, ClicksWithinOneFrameAreSpreadOverSeveral) {
  // Two whole clicks arrive before one Step. Each press and each release gets a frame of its own,
  // so a game that polls once a frame misses neither click.
  for (const float x : {1, 2}) {
    Input::Press(0, {x, 0});
    Input::Release(0);
  }
  EXPECT_THAT((std::array{NextFrame(), NextFrame(), NextFrame(), NextFrame(), NextFrame()}),
              ElementsAre("0 began 1,0", "0 ended 1,0", "0 began 2,0", "0 ended 2,0", ""));
}

TEST_F(InputTest, KeystrokesKeepTheirOrderAndLastOneFrame) {
  // The paste must lose its tab and line break, and the byte that is not UTF-8 becomes a
  // replacement character.
  Platform::SetClipboardText("コー\tド\xff\n");
  Input::Type("ab");
  Input::PressKey(Key::Backspace);
  Input::Paste();
  Step();
  using testing::FieldsAre;
  EXPECT_THAT((std::vector(Input::Keystrokes().begin(), Input::Keystrokes().end())),
              ElementsAre(FieldsAre(Key::Text, "ab", false), FieldsAre(Key::Backspace, "", false),
                          FieldsAre(Key::Text, "コード�", false)));
  Step();
  EXPECT_FALSE(Input::KeyPressed(Key::Backspace));
}

using PlatformTest = EngineTest;

TEST_F(PlatformTest, OnlyWebAndMailAddressesAreOpened) {
  std::vector<std::string> opened;
  Platform::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // Shell characters in a web address pass unchanged to the opener. A file, something that looks
  // like an option, an empty text and an address with a line break never reach it.
  for (const char* url : {"https://a.test/?q=$(x)", "file:///etc/passwd", "--help", "",
                          "http://a.test/\nb", "mailto:a@b.test"}) {
    Platform::OpenUrl(url);
  }
  EXPECT_THAT(opened, ElementsAre("https://a.test/?q=$(x)", "mailto:a@b.test"));
}

TEST_F(PlatformTest, AnAddressThatCannotBeOpenedIsNotLogged) {
  std::string logged;
  SetLogSink([&](LogLevel, std::string_view line) { logged += line; });
  EXPECT_FALSE(Platform::OpenUrl("mailto:help@a.test?body=UUID%3A0f3c-secret"));
  // The sink refers to the local string, so it has to be removed before that goes away.
  SetLogSink(nullptr);
  EXPECT_THAT(logged, HasSubstr("mailto"));
  EXPECT_THAT(logged, Not(HasSubstr("secret")));
}

TEST(FrameClockTest, RunsSixtyFramesASecondAtAnyDisplayRate) {
  for (const int rate : {24, 50, 59, 60, 61, 75, 144}) {
    FrameClock clock;
    int frames = 0;
    for (int turn = 0; turn < 20 * rate; ++turn) {
      // Turns are alternately 2 ms too long and too short, as real displays report them.
      const double jitter = turn % 2 ? 0.002 : -0.002;
      const int due = clock.FramesDue(1.0 / rate + jitter);
      frames += due;
      // At 60 Hz each turn gets exactly one frame despite the jitter; a bare accumulator would now
      // and then give none and then two.
      ASSERT_TRUE(rate != 60 || due == 1) << "stutters at turn " << turn;
    }
    // 20 seconds make 1200 frames whatever the display's rate.
    EXPECT_NEAR(frames, 1200, 1) << rate;
    // After a pause of 30 seconds the clock doesn't try to catch up on 1800 frames.
    EXPECT_EQ(clock.FramesDue(30), FrameClock::MAX_FRAMES_AT_ONCE);
  }
}

// Sends the window one event, waits for what the game makes of it, and sends the next.
class EventScript : public Component {
 public:
  // Entry i is sent when the script notes its thing number i, counted from 0. An empty entry sends
  // nothing and just waits for one more thing to happen.
  std::vector<std::vector<SDL_Event>> m_Steps;
  std::vector<std::string> m_Seen;

 private:
  void Start() override { Note("started"); }
  void Update() override {
    const std::string touches = DescribeTouches();
    // A finger held still would otherwise be noted in every frame and run through the script.
    if (!touches.empty() && !touches.starts_with("0 still")) Note(touches);
  }
  void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
  void OnApplicationQuit() override { Note("quit"); }

  void Note(std::string what) {
    // The count before this note picks the step. Notes beyond the last step are recorded without
    // sending anything.
    if (m_Seen.size() < m_Steps.size()) {
      for (SDL_Event& event : m_Steps[m_Seen.size()]) SDL_PushEvent(&event);
    }
    m_Seen.push_back(std::move(what));
  }
};

SDL_Event Click(Uint32 type, Uint32 mouse) {
  const Uint8 state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return {.button = {.type = type,
                     .which = mouse,
                     .button = SDL_BUTTON_LEFT,
                     .state = state,
                     .x = 300,
                     .y = 40}};
}

SDL_Event Finger(Uint32 type) {
  return {.tfinger = {.type = type, .touchId = 7, .fingerId = 99, .x = 0.5f, .y = 0.75f}};
}

SDL_Event Focus(Uint8 change) { return {.window = {.type = SDL_WINDOWEVENT, .event = change}}; }

TEST_F(PlatformTest, TheWindowMapsTheMouseAndTouchesOnceAndPausesWithoutFocus) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Screen::SetSize({100, 100});
  const auto script = Spawn("{}")->AddComponent<EventScript>();
  // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID, which must not make a second
  // touch. The empty step waits for the cancellation of the click still held when the focus was
  // lost.
  script->m_Steps = {
      {Click(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN)},
      {Finger(SDL_FINGERUP), Click(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID)},
      {Click(SDL_MOUSEBUTTONDOWN, 0)},
      {Focus(SDL_WINDOWEVENT_FOCUS_LOST)},
      {Focus(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {},
      {{.type = SDL_QUIT}},
  };
  Window({.width = 800, .height = 400}).Run();
  // The square screen fills 400 by 400 pixels in the middle of the window, starting at x = 200, at
  // 4 pixels to one. The click at 300, 40 becomes (300 - 200) / 4 = 25 and (400 - 40) / 4 = 90.
  // The finger, at 400, 300 in the window, becomes 50, 25.
  EXPECT_THAT(script->m_Seen,
              ElementsAre("started", "0 began 50,25", "0 ended 50,25", "0 began 25,90", "paused",
                          "resumed", "0 canceled 25,90", "paused", "quit"));
}

// What the window's start promises a desktop player, read back from the window itself.
class WindowReport : public Component {
 public:
  std::string m_Seen;

 private:
  void Start() override {
    SDL_Window* window = nullptr;
    // A component has no handle to its window, so the first id that SDL knows is taken.
    for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
    int width = 0;
    int height = 0;
    if (window) SDL_GetWindowMinimumSize(window, &width, &height);
    const char* clickthrough = SDL_GetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
    m_Seen = fmt::format("least {}x{}, focus click {}", width, height,
                         clickthrough ? clickthrough : "unset");
    // Ends Run(), which would otherwise go on.
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
  }
};

TEST_F(PlatformTest, TheWindowKeepsTextReadableAndTakesTheClickThatBringsItBack) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const auto report = Spawn("{}")->AddComponent<WindowReport>();
  Window({.width = 800, .height = 400}).Run();
  EXPECT_EQ(report->m_Seen, "least 640x360, focus click 1");
}

// The focus comes back and the click follows in the same poll.
TEST_F(PlatformTest, TheFirstClickAfterTheFocusReturnsActs) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Screen::SetSize({100, 100});
  const auto script = Spawn("{}")->AddComponent<EventScript>();
  // With the click in the same step as the focus, it arrives before the game has run a frame in
  // between. It must neither be dropped nor canceled.
  script->m_Steps = {
      {Focus(SDL_WINDOWEVENT_FOCUS_LOST)},
      {Focus(SDL_WINDOWEVENT_FOCUS_GAINED), Click(SDL_MOUSEBUTTONDOWN, 0)},
      {},
      {{.type = SDL_QUIT}},
  };
  Window({.width = 800, .height = 400}).Run();
  EXPECT_THAT(script->m_Seen,
              ElementsAre("started", "paused", "resumed", "0 began 25,90", "paused", "quit"));
}

}  // namespace
