/*
 * Drives the running game with named keys and pointer input, and checks what Escape, R, F11,
 * Alt+Enter and a lost focus do on its screens. The tests walk to a screen by tapping named
 * objects, usually let it settle so that the key meets a screen at rest, and then look for the
 * objects that show where the game ended up. Where a key must do nothing, they wait first, so that
 * a late effect would still be caught.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "play_fixture.h"
#include "puzzle/physics_draw_manager_script.h"
#include "screens/game_layer_script.h"

namespace {

using State = GameLayerScript::State;

class KeysTest : public PlayTest {
 protected:
  static int Strokes() { return PhysicsDrawManagerScript::Instance()->DrawCnt(); }
  static void Scribble() { Driver::Drag({900, 400}, {940, 400}); }

  // The short wait gives the game time to act on the key before the caller looks at the result.
  static void Key(std::string_view name) {
    Driver::PressKey(name);
    Driver::Wait(2);
  }
};

TEST_F(KeysTest, EscapeClosesTheDialogInFrontOrElseGoesBackAndIsIdleWhereNeitherIs) {
  LaunchNewDevice();
  Settle();
  Key("Escape");  // the transfer-code entry's close button
  Driver::Await("Page1");
  Settle();
  Key("Escape");  // the stage select's way back
  Driver::Await("TapToStart");
  Settle();
  Key("Escape");  // the title has none
  Driver::Wait(60);
  EXPECT_TRUE(Driver::Find("TapToStart"));

  Press({"TapToStart", "OptionsButton", "DeleteDownloads"});
  Settle();
  Key("Escape");  // its "no"
  Settle();
  EXPECT_FALSE(Driver::Find("DialogRight"));
  Press({"Transfer", "EnterCode", "CodeField"});
  Driver::Type("NOSUCHCODE");
  Press({"CodeSend"});
  Driver::Await("DialogOk");
  Settle();
  Key("Escape");  // the refusal's only button
  Settle();
  EXPECT_FALSE(Driver::Find("DialogOk"));
  // Stops at the stage select, however many steps back that takes. The limit of three keeps a way
  // back that leads nowhere from looping for ever, and the check below then fails.
  for (int back = 0; back < 3 && !Driver::Find("StageSelect"); ++back) {
    Key("Escape");
    Settle();
  }
  EXPECT_TRUE(Driver::Find("StageSelect"));
}

TEST_F(KeysTest, EscapeLeavesAQuestionAndAPageButOnlyAsTheirButtonsWouldAllow) {
  StartPastTutorial();
  Open(AFTER_TUTORIAL);
  Driver::Solve();
  Key("Escape");  // the clear is under way
  EXPECT_EQ(FindComponent<GameLayerScript>()->CurrentState(), State::WAIT_DEFEAT);
  Driver::Await("ResultClose");
  Settle();
  Key("Escape");
  Driver::Await("QuestionSelect");
  Settle();
  ASSERT_TRUE(Driver::Find("Notice"));  // of the latter ten, beside the header's back button
  Key("Escape");
  Driver::Await("StageSelect");
}

TEST_F(KeysTest, RRetriesAQuestionAndNothingElse) {
  StartPastTutorial();
  Open(AFTER_TUTORIAL);
  Settle();
  Scribble();
  // Without a stroke on the board first, the zero after R would prove nothing.
  ASSERT_EQ(Strokes(), 1);
  Key("R");
  Settle();
  EXPECT_EQ(Strokes(), 0);

  Key("Escape");
  Driver::Await("QuestionSelect");
  Settle();
  Key("R");
  Driver::Wait(30);
  EXPECT_FALSE(Driver::Find("Game"));
  EXPECT_TRUE(Driver::Find("QuestionSelect"));
}

TEST_F(KeysTest, F11AndAltEnterSwitchFullScreenAndTheChoiceOutlastsTheGame) {
  LaunchToStageSelect();
  ASSERT_FALSE(Platform::IsFullScreen());
  Key("F11");
  EXPECT_TRUE(Platform::IsFullScreen());
  Quit();

  LaunchToStageSelect();
  EXPECT_TRUE(Platform::IsFullScreen());
  Key("Alt+Enter");
  EXPECT_FALSE(Platform::IsFullScreen());
  // Full screen is off here, so if Enter alone switched it, this would show as true.
  Key("Enter");
  EXPECT_FALSE(Platform::IsFullScreen());
}

TEST_F(KeysTest, TheFirstClickAfterTheFocusReturnsActsAtOnce) {
  LaunchToStageSelect();
  Settle();
  Driver::SetFocus(false);
  Driver::SetFocus(true);
  Driver::Tap("Page1");
  Driver::Await("QuestionSelect");

  // Also when the focus goes in the middle of a press.
  Settle();
  // Pressed by hand with no release, since a Tap would finish the click. The button must not act
  // on the broken press, yet must take the next tap.
  Input::Press(0, Driver::ScreenPointOf(*Driver::Find("BackButton")));
  Driver::Wait(2);
  Driver::SetFocus(false);
  Driver::Wait();
  Driver::SetFocus(true);
  Driver::Wait(30);
  EXPECT_TRUE(Driver::Find("QuestionSelect"));
  Driver::Tap("BackButton");
  Driver::Await("StageSelect");
}

}  // namespace
