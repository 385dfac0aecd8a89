/*
 * Checks components that react to an element of a question: they act when a key enters a switch,
 * and go back when it leaves or at a retry. A shared scene offers the things to act on, a door
 * with a body and an animator and a lamp that starts off, and a test splices the reaction it wants
 * into the switch. Other tests cover waits that hold back the clear and touch widgets that pass
 * events to each other.
 */
#include <fmt/format.h>

#include "framework/input_manager_script.h"
#include "framework/touch_event_manager.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_judge_manager.h"
#include "puzzle/question_widgets.h"
#include "support/question_fixture.h"

namespace {

// A switch with the reactions under test, and a key that tests carry onto it and away.
class Reactions : public QuestionTest {
 protected:
  // The text becomes the last member of the switch, after a comma, so it must hold at least one
  // JSON member and needs no trailing comma. The switch spans -4 to 4 both ways, which leaves the
  // key at y 8 and the door at x 5.5 outside. The key's question_root tag lets a retry carry it
  // back out.
  void OpenSwitch(std::string_view reactions) {
    Open(fmt::format(R"({{"QuestionJudgeManagerObject": {{}}, "children": [
      {{"name": "Switch", "shape": {{"box": [8, 8], "trigger": true}}, "Body": {{"type": "kinematic"}},
        "QuestionElementObject": {{"target": "Key", "collisionType": "TRIGGER_ENTER",
                                   "isUnavailableOnExit": true}}, {}}},
      {{"name": "Key", "tag": "question_root", "position": [0, 8], "shape": {{"circle": 0.2}},
        "Body": {{"gravityScale": 0}}}},
      {{"name": "Door", "position": [5.5, 0], "shape": {{"box": [1, 1]}}, "Body": {{"gravityScale": 0}},
        "Animator": {{"enabled": false, "controller": {{"triggers": ["open", "shut"], "states": [
          {{"name": "Shut", "tag": "shut", "transitions": [{{"to": "Open", "if": ["open"]}}]}},
          {{"name": "Open", "tag": "open", "transitions": [{{"to": "Shut", "if": ["shut"]}}]}}]}}}}}},
      {{"name": "Lamp", "active": false}}]}})",
                     reactions));
  }

  void SetPressed(bool pressed) {
    // The middle of the switch or well above it; the steps give the trigger, the element and the
    // reaction time to follow.
    FindByName("Key")->SetPosition({0, pressed ? 0.0f : 8.0f});
    Step(3);
  }

  template <class T>
  static Ref<T> Of(std::string_view name) {
    // Uses the found object directly, so the object has to be active: the lamp is not found by
    // name while it is off.
    return FindByName(name)->GetComponent<T>();
  }
};

TEST_F(Reactions, EachActsWhileItsElementHoldsAndIsUndoneByAnExitOrARetry) {
  // Each check looks its objects up when called, so one table can serve scenes that are opened
  // later. Reactions without a target act on the switch itself. The animated turn takes a second,
  // so after a few frames it is checked only for having begun.
  const std::pair<const char*, std::function<bool()>> cases[] = {
      {R"("ChangeTagOnClear": {"target": "Door", "tag": "open"})",
       [] { return FindByName("Door")->HasTag("open"); }},
      {R"("InstantiateOnClear": {"prefab": {"name": "Spark", "active": false}})",
       [] { return static_cast<bool>(FindByName("Spark(Clone)")); }},
      {R"("KinematicOnClear": {"target": "Door"})", [] { return Of<Body>("Door")->IsKinematic(); }},
      {R"("ReleaseRigidbodyOnClear": {})", [] { return !Of<Body>("Switch")->IsKinematic(); }},
      {R"("RemoveOnClear": {"target": "Door"})", [] { return !Of<Collider>("Door")->IsEnabled(); }},
      {R"("SetColorOnClear": {})",
       [] { return Of<Renderer>("Switch")->GetColor() == CLEAR_MAGENTA; }},
      {R"("SetFieldColorOnClear": {"field": "Right"})",
       [] { return Of<Renderer>("FieldRight")->GetColor() == CLEAR_MAGENTA; }},
      {R"("SetSpriteOrderOnClear": {"order": 7})",
       [] { return Of<Renderer>("Switch")->SortingOrder() == 7; }},
      {R"("SwitchObjectOnClear": {"a": "Door", "b": "Lamp"})",
       [] { return FindByName("Lamp") && !FindByName("Door"); }},
      {R"("SetTransformOnClear": {"targetPosition": {"isUse": true, "value": [1, 0]}})",
       [] { return FindByName("Switch")->Position().x == 1; }},
      {R"("SetTransformOnClear": {"isAnimate": true,
          "targetRotation": {"isUse": true, "animationTime": 1, "value": [0, 0, 90]}})",
       [] { return FindByName("Switch")->Angle() > 0; }},
      {R"("TriggerAnimationOnClear": {"infos": [{"animator": "Door",
          "onClearTrigger": {"triggerName": "open", "translatedStateTag": "open"},
          "onResetTrigger": {"triggerName": "shut", "translatedStateTag": "shut"}}]})",
       [] { return Of<Animator>("Door")->IsInState("Open"); }},
  };
  for (const auto& [reaction, has_acted] : cases) {
    SCOPED_TRACE(reaction);
    OpenSwitch(reaction);
    // Keeps the question from ending at the first press, so that it can be released and pressed
    // again.
    QuestionJudgeManager::Current()->PreventGameClear();
    // Starting unpressed shows that the reaction does not act by itself, and the second press
    // shows that an undo leaves it ready to act again.
    for (const bool pressed : {false, true, false, true}) {
      SetPressed(pressed);
      EXPECT_EQ(has_acted(), pressed);
    }
    // The switch is still pressed here, so the retry has to undo the reaction without an exit
    // coming first.
    ASSERT_TRUE(m_Runner.Retry());
    Step(2);
    EXPECT_FALSE(has_acted());
  }
}

TEST_F(Reactions, AWaitDelaysTheClearAndGivesItsInputLockBackEvenWhenCancelled) {
  // Both reactions wait one second, about 60 frames, and lock input meanwhile, though just the
  // second one asks for that by a key.
  for (const char* reaction : {R"("TriggerAnimationOnClear": {"isWaitClear": true, "waitTime": 1})",
                               R"("SetTransformOnClear":
           {"clearEvent": {"waitClearEvent": true, "waitTime": 1, "stopInput": true}})"}) {
    SCOPED_TRACE(reaction);
    OpenSwitch(reaction);
    // A press comes to 53 frames with the steps inside SetPressed, so it falls short of the wait.
    // The release between the presses must cancel it; if the two presses added up, the third round
    // would clear too soon.
    for (const bool pressed : {true, false, true}) {
      SetPressed(pressed);
      Step(50);
      EXPECT_FALSE(IsCleared());
      EXPECT_EQ(InputManagerScript::Instance()->IsInvalidMode(), pressed);
      // Drawing is off exactly while the lock is on, so one that was not given back would show
      // here as well.
      EXPECT_NE(PhysicsDrawManagerScript::Instance()->IsValidDrawMode(), pressed);
    }
    // Brings the last press to 65 frames, just past the wait.
    Step(12);
    EXPECT_TRUE(IsCleared());
    EXPECT_FALSE(InputManagerScript::Instance()->IsInvalidMode());
  }
}

TEST_F(Reactions, AnActivatorSwitchesBackOnlyAtARetry) {
  OpenSwitch(R"("ClearObserveActivator": {"target": "Lamp", "value": true})");
  QuestionJudgeManager::Current()->PreventGameClear();
  SetPressed(true);
  // Unlike the reactions above, this one does not follow the exit: the lamp stays on until the
  // retry.
  SetPressed(false);
  EXPECT_TRUE(FindByName("Lamp"));
  m_Runner.Retry();
  EXPECT_FALSE(FindByName("Lamp"));
}

TEST_F(Reactions, AButtonAndAToggleInTheFieldRaiseTheirEvents) {
  Open(R"({"layer": "QuestionLayer", "children": [
    {"name": "Button", "position": [-3, 0], "shape": {"circle": 0.5}, "QuestionUIButton":
      {"onPressed": [{"target": "First", "message": "SetState", "value": true}]}},
    {"name": "First", "shape": {"circle": 0.5}, "QuestionUIToggle":
      {"onChangeState": [{"target": "Second", "message": "SetState"}]}},
    {"name": "Second", "position": [3, 0], "shape": {"circle": 0.5},
     "QuestionUIToggle": {"state": true}}]})");
  // The event carries its own value, true, so the button sets First instead of flipping it.
  Play(R"({"points": [[-3, 0]]})");
  EXPECT_TRUE(Of<QuestionUIToggle>("First")->state);
  // The tap turns First off. Its event has no value of its own, and Second, which began as true,
  // ends up in the same state as First.
  Play(R"({"points": [[0, 0]]})");
  EXPECT_FALSE(Of<QuestionUIToggle>("First")->state);
  EXPECT_FALSE(Of<QuestionUIToggle>("Second")->state);

  m_Runner.Leave();
  EXPECT_EQ(TouchEventManager::Instance()->modalLayer, "");
}

TEST_F(Reactions, TheDrawAreaHidesNoTouchTargetButKeepsTouchesAboveOneOffIt) {
  Open(R"({"children": [{"name": "Pad", "shape": {"circle": 0.5}, "TouchEventNode": {}}]})");
  // Counts calls rather than noting one, so a tap delivered twice would fail too.
  int touches = 0;
  Of<TouchEventNode>("Pad")->AddTouchListener(TouchEventNode::TouchType::START,
                                              [&touches](Vec2) { ++touches; });
  Play(R"({"points": [[0, 0]]})");
  EXPECT_EQ(touches, 1);
  // Lands in the field but off the pad, whose radius is 0.5, so the count must stay where it was.
  Play(R"({"points": [[0, 3]]})");
  EXPECT_EQ(touches, 1);
}

}  // namespace
