/*
 * Tests how touches reach sprite buttons and touch nodes in the game world. Press, Move and Lift
 * feed one finger and step a frame, and Driver::Tap does a whole tap by object name. Button tests
 * watch a callback counter, the sprite and the caption colour while InputManagerScript locks input
 * or changes layers. Routing tests read the order of calls from a string of letters.
 */
#include "engine/input/input.h"

#include "engine/graphics/camera.h"
#include "framework/button_script.h"
#include "framework/screen_ports.h"
#include "framework/sound_manager_script.h"
#include "framework/touch_event_manager.h"
#include "framework_fixture.h"

namespace {

using testing::ElementsAre;

// Takes a point in the world and converts it through the main camera, because Input works in
// screen positions. A camera must therefore exist, which FrameworkTest sees to.
void Press(Vec2 point, int finger = 0) {
  Input::Press(finger, Camera::Main()->WorldToScreen(point));
  World::Current().Step();
}

void Move(Vec2 point, int finger = 0) {
  Input::Move(finger, Camera::Main()->WorldToScreen(point));
  World::Current().Step();
}

void Lift(int finger = 0) {
  Input::Release(finger);
  World::Current().Step();
}

// Puts a captioned button at the origin next to the sound manager, with a callback that counts how
// often it fires.
class SpriteButtonTest : public FrameworkTest {
 protected:
  SpriteButtonTest() {
    m_Sound = Spawn(R"({"template": "templates/ui/sound_manager_server.json"})")
                  ->GetComponent<SoundManagerScript>();
    m_Button = Spawn(R"({"template": "templates/ui/sprite_button.json", "params": {"en": "Go"}})")
                   ->GetComponent<ButtonScript>();
    m_Button->m_Callback = [this] { ++m_Fired; };
    Step();
  }

  std::string Look() const { return m_Button->m_SpriteRenderer->GetSprite()->Name(); }
  Color CaptionColor() const {
    return m_Button->Object().GetComponentInChildren<TextRenderer>()->GetColor();
  }

  Ref<SoundManagerScript> m_Sound;
  Ref<ButtonScript> m_Button;
  int m_Fired = 0;
};

TEST_F(SpriteButtonTest, LooksPressedAndFiresWhereverTheFingerLifts) {
  Press({0, 0});
  EXPECT_EQ(Look(), "secondary_nega.png");
  EXPECT_LT(CaptionColor().r, 0.5f);
  // The finger leaves the button before lifting, and the button fires all the same, unlike a
  // UiButton, which wants the release over itself.
  Move({5, 4});
  EXPECT_EQ(m_Fired, 0);
  Lift();
  EXPECT_EQ(m_Fired, 1);
  EXPECT_EQ(Look(), "secondary_posi.png");
  EXPECT_GT(CaptionColor().r, 0.5f);
  EXPECT_TRUE(m_Sound->IsPlayingSE(SoundManagerScript::SE::BUTTON));
}

TEST_F(SpriteButtonTest, LocksNestAndAlsoSilenceTheCanvases) {
  m_Input->ChangeInvalidMode(false);  // one too many counts for nothing
  m_Input->ChangeInvalidMode(true);
  m_Input->ChangeInvalidMode(true);
  // Two locks less one release leave one, so input is still off. The surplus release at the start
  // was not saved up, or this one would have unlocked it.
  m_Input->ChangeInvalidMode(false);
  Press({0, 0});
  Lift();
  EXPECT_EQ(m_Fired, 0);
  // The lock also makes the event system impossible to find by name, so canvases get no input
  // until the last lock goes.
  EXPECT_FALSE(FindByName("Events"));

  m_Input->ChangeInvalidMode(false);
  Driver::Tap("Button");
  EXPECT_EQ(m_Fired, 1);
  EXPECT_TRUE(FindByName("Events"));
}

TEST_F(SpriteButtonTest, OnlyTheCurrentLayerResponds) {
  m_Input->ChangeConnectionDialogLayer();
  Driver::Tap("Button");
  EXPECT_EQ(m_Fired, 0);
  m_Input->ChangePrevCheckLayer();
  Driver::Tap("Button");
  EXPECT_EQ(m_Fired, 1);
}

TEST_F(SpriteButtonTest, AnAbandonedPressDoesNothingAndLeavesNoTrace) {
  Spawn(R"({"template": "templates/ui/sprite_sound_toggle.json", "position": [0, 3]})");
  Step();
  for (const Vec2 point : {Vec2(0, 0), Vec2(0, 3)}) {
    Press(point);
    // Drops the press while the finger is still down; the Lift that follows must then find nothing
    // to fire.
    m_Input->ButtonStateClear();
    Lift();
  }
  EXPECT_EQ(m_Fired, 0);
  EXPECT_EQ(Look(), "secondary_posi.png");
  EXPECT_GT(CaptionColor().r, 0.5f);

  Driver::Tap("Button");
  EXPECT_EQ(m_Fired, 1);
  // The toggle's abandoned press left the sound on, so the single tap below turns it off and not
  // back on.
  EXPECT_FALSE(m_Sound->Mute());

  Driver::Tap("SoundToggle");
  EXPECT_TRUE(m_Sound->Mute());
  EXPECT_EQ(FindByName("SoundToggle/icon")->GetComponent<SpriteRenderer>()->GetSprite()->Name(),
            "menu_Soundbutton_posi_icon_on.png");
}

// Stands in as the receiver of button labels and keeps them in order of arrival.
struct RecordingHandler : Component, ButtonHandler {
  void ButtonFunction(ButtonLabel label) override { labels.push_back(static_cast<int>(label)); }
  std::vector<int> labels;
};

TEST_F(SpriteButtonTest, APressThatEndsUnderTheLockIsNotFiredByALaterTouch) {
  Press({0, 0});
  m_Input->ChangeInvalidMode(true);
  Lift();
  // Lifting under the lock restores the look but does not fire. If the button still counted as
  // pressed, the later touch elsewhere, lifted after the unlock, would fire it.
  EXPECT_EQ(Look(), "secondary_posi.png");
  Press({5, 4});
  m_Input->ChangeInvalidMode(false);
  Lift();
  EXPECT_EQ(m_Fired, 0);
}

TEST_F(SpriteButtonTest, TheLabelsHundredsChooseTheReceiver) {
  const auto game = Spawn(R"({"tag": "game"})")->AddComponent<RecordingHandler>();
  const auto init = Spawn(R"({"tag": "init"})")->AddComponent<RecordingHandler>();
  for (const int label : {100, 101, 199, 204, 1003, 5000}) {
    m_Button->m_ButtonLabel = static_cast<ButtonLabel>(label);
    Driver::Tap("Button");
  }
  // Labels 101 and 199 go to the object tagged "game" and 1003 to "init". 100 is delivered to
  // neither, and neither are 204 and 5000. With a label set the button's own callback does not
  // run.
  EXPECT_THAT(game->labels, ElementsAre(101, 199));
  EXPECT_THAT(init->labels, ElementsAre(1003));
  EXPECT_EQ(m_Fired, 0);
}

// Sets up one node with a 2 x 2 box around the origin, whose listeners add s, m or e to m_Calls;
// the end also records its point.
class TouchRoutingTest : public FrameworkTest {
 protected:
  using TouchType = TouchEventNode::TouchType;

  TouchRoutingTest() {
    m_Router = Spawn(R"({"TouchEventManager": {}})")->GetComponent<TouchEventManager>();
    m_Node = Spawn(R"({"Collider": {"shape": {"box": [2, 2]}}, "TouchEventNode": {}})")
                 ->GetComponent<TouchEventNode>();
    m_Node->AddTouchListener(TouchType::START, [this](Vec2) { m_Calls += 's'; });
    m_Node->AddTouchListener(TouchType::MOVE, [this](Vec2) { m_Calls += 'm'; });
    m_Node->AddTouchListener(TouchType::END, [this](Vec2 at) {
      m_Calls += 'e';
      m_End = at;
    });
  }

  Ref<TouchEventManager> m_Router;
  Ref<TouchEventNode> m_Node;
  std::string m_Calls;
  Vec2 m_End;
};

TEST_F(TouchRoutingTest, AFingerBelongsToWhatItWentDownOn) {
  Press({5, 0}, 0);
  Press({0, 0}, 1);
  Move({0, 0.5f}, 0);
  Move({4, 3}, 1);
  Step(3);
  Lift(0);
  Lift(1);
  // Finger 0 went down outside, so crossing the box calls nothing. Finger 1 went down on it and
  // keeps it after moving away, and the three still frames add no further m.
  EXPECT_EQ(m_Calls, "sme");
  EXPECT_NEAR(m_End.x, 4, 1e-3);
}

TEST_F(TouchRoutingTest, SearchLooksDownwardsUnlessALayerIsModal) {
  // The point lies 3 above the top of the box, so only the search downwards can find the node.
  // With its own layer modal a direct hit is needed, and with another layer modal even that fails.
  EXPECT_EQ(TouchEventManager::SearchTouchedNode({0, 4}), m_Node);
  m_Router->SetModalLayer("Default");
  EXPECT_FALSE(TouchEventManager::SearchTouchedNode({0, 4}));
  EXPECT_EQ(TouchEventManager::SearchTouchedNode({0, 0}), m_Node);
  m_Router->SetModalLayer("UI");
  EXPECT_FALSE(TouchEventManager::SearchTouchedNode({0, 0}));
}

TEST_F(TouchRoutingTest, RemovedListenersAndDestroyedNodesGetNoCalls) {
  // Kept in a variable because removal has to be given the same listener that was added.
  const Action<Vec2> last = [this](Vec2) { m_Calls += '!'; };
  // Removes a later listener while the START calls are still being made, and that listener must
  // not run even in this round.
  m_Node->AddTouchListener(TouchType::START,
                           [&](Vec2) { m_Node->RemoveTouchListener(TouchType::START, last); });
  m_Node->AddTouchListener(TouchType::START, last);
  Press({0, 0});
  // The finger is still down on the node, so the move and lift that follow would reach it if the
  // router held on to it.
  m_Node->Object().Destroy();
  Step();
  Move({1, 1});
  Lift();
  EXPECT_EQ(m_Calls, "s");
}

}  // namespace
