/*
 * Widgets driven by touches, by a retry or by the state of an element. Those that follow the
 * question look it up in Start and hook into its reset or release actions, so that a retry acts on
 * their targets and leaving the question gives up the touch layer. The button and the toggle get
 * their touches through TakeTouches and answer with a change of sprite and a scene event.
 */
#include "puzzle/question_widgets.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/fields.h"
#include "framework/system_language_manager.h"
#include "framework/touch_event_manager.h"
#include "puzzle/question_base.h"
#include "puzzle/question_element.h"

namespace {

using TouchType = TouchEventNode::TouchType;

// Routes touches on that layer alone, for as long as the question lasts.
Ref<TouchEventNode> TakeTouches(SceneObject& widget, const std::string& layer) {
  const auto router = TouchEventManager::Instance();
  router->SetModalLayer(layer);
  if (const auto question = QuestionBase::Current()) {
    question->RegisterReleaseDelegate({router.Get(), &TouchEventManager::ClearModalLayer});
  }
  return widget.GetOrAddComponent<TouchEventNode>();
}

}  // namespace

void ClearObserveActivator::Describe(Fields<ClearObserveActivator>& fields) {
  fields("target", &ClearObserveActivator::target);
  fields("value", &ClearObserveActivator::value);
}

void ClearObserveActivator::Start() {
  const Ref<QuestionBase> question = QuestionBase::Current();
  if (!question) return;
  question->RegisterResetDelegate({this, &ClearObserveActivator::OnReset});
  // Puts the target in the opposite state from the outset: with `value` true it is hidden until
  // the element holds.
  OnReset();
}

void ClearObserveActivator::Update() {
  // Looked up each frame, because the element may be added later than this component starts.
  const auto element = GetComponent<QuestionElement>();
  if (element && element->IsClear()) target->SetActive(value);
}

void ReactivateOnReset::Describe(Fields<ReactivateOnReset>& fields) {
  fields("target", &ReactivateOnReset::target);
}

void ReactivateOnReset::Start() {
  const Ref<QuestionBase> question = QuestionBase::Current();
  if (question) question->RegisterResetDelegate({this, &ReactivateOnReset::OnReset});
}

void ReactivateOnReset::OnReset() {
  // Switching on alone would do nothing to a target that is already active. One that was off ends
  // up on as well.
  target->SetActive(false);
  target->SetActive(true);
}

void ZindoTextDisplay::Describe(Fields<ZindoTextDisplay>& fields) {
  fields("ja", &ZindoTextDisplay::ja);
  fields("en", &ZindoTextDisplay::en);
}

void ZindoTextDisplay::OnCreate() {
  // Any language but Japanese gets `en`. The text is set once here, so a later change of language
  // does not reach it.
  GetComponent<TextRenderer>()->SetText(SystemLanguageManager::IsJapanese() ? ja : en);
}

void QuestionUIButton::Describe(Fields<QuestionUIButton>& fields) {
  fields("normal", &QuestionUIButton::normal);
  fields("pressed", &QuestionUIButton::pressed);
  fields("onPressed", &QuestionUIButton::onPressed);
}

void QuestionUIButton::Start() {
  GetComponent<SpriteRenderer>()->SetSprite(normal);
  const auto node = TakeTouches(Object(), QUESTION_LAYER);
  node->AddTouchListener(TouchType::START, {this, &QuestionUIButton::OnPress});
  node->AddTouchListener(TouchType::END, {this, &QuestionUIButton::OnRelease});
}

void QuestionUIButton::OnPress(Vec2) { GetComponent<SpriteRenderer>()->SetSprite(pressed); }

void QuestionUIButton::OnRelease(Vec2) {
  GetComponent<SpriteRenderer>()->SetSprite(normal);
  // Raised when the touch ends, not when it starts, and after the sprite is back to normal, so a
  // listener that hides the button does not leave it looking pressed.
  onPressed();
}

void QuestionUIToggle::Describe(Fields<QuestionUIToggle>& fields) {
  fields("state", &QuestionUIToggle::state);
  fields("on", &QuestionUIToggle::on);
  fields("off", &QuestionUIToggle::off);
  fields("onChangeState", &QuestionUIToggle::onChangeState);
  fields.Message("SetState", &QuestionUIToggle::SetState);
}

void QuestionUIToggle::Start() {
  const auto node = TakeTouches(Object(), Object().GetLayer().Name());
  node->AddTouchListener(TouchType::START, {this, &QuestionUIToggle::OnPress});
  SetState(state);
}

// Raising no event here lets two toggles set each other through `onChangeState` without an endless
// loop.
void QuestionUIToggle::SetState(bool is_on) {
  state = is_on;
  GetComponent<SpriteRenderer>()->SetSprite(state ? on : off);
}

void QuestionUIToggle::OnPress(Vec2) {
  SetState(!state);
  onChangeState(state);
}
