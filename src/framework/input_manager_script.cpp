/*
 * Turns the first touch into presses of the sprite button under it, and counts the locks that hold
 * input back. Update hands a touch's beginning to Press, which remembers the button it hit, and
 * its end to Release, which fires that button. m_NowState says whether the release still counts:
 * clearing it leaves the button remembered, so that Release can reset it instead of firing it.
 */
#include "framework/input_manager_script.h"

#include <fmt/format.h>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/button_script.h"
#include "framework/debug.h"
#include "framework/sound_manager_script.h"

void InputManagerScript::Describe(Fields<InputManagerScript>& fields) {
  fields("eventSystem", &InputManagerScript::m_EventSystem);
}

void InputManagerScript::ChangeInvalidMode(bool invalid) {
  if (invalid) {
    ++m_LockCount;
    SetEventSystem(m_ForceValidMode);
  } else {
    // Holders may still give their locks back after InvalidModeForceClear. Below zero, the next
    // lock would only bring the count up to 0 and block nothing.
    if (m_LockCount > 0) --m_LockCount;
    if (m_LockCount == 0) SetEventSystem(true);
  }
  Debug::Log(fmt::format(" *** INVALID STACK : {}", m_LockCount));
}

void InputManagerScript::ForceInputValidMode(bool on) {
  m_ForceValidMode = on;
  // Turning the mode off while a lock is held switches the event system off at once.
  SetEventSystem(on || !IsInvalidMode());
}

void InputManagerScript::SetEventSystem(bool active) {
  if (m_EventSystem) m_EventSystem->SetActive(active);
}

void InputManagerScript::ChangeConnectionDialogLayer() {
  m_PrevLayer = std::exchange(m_NowLayer, CONNECT_LAYER);
}

void InputManagerScript::Update() {
  if (Input::Touches().empty()) return;

  const Touch& touch = Input::Touches().front();
  if (touch.phase == Touch::Phase::Began) {
    const auto camera = Camera::Main();
    if (camera && !IsInvalidMode()) Press(camera->ScreenToWorld(touch.position));
  } else if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled) {
    // A press that ends under the lock is over, or a later touch's lift would fire its button.
    if (IsInvalidMode()) ButtonStateClear();
    Release();
  }
}

void InputManagerScript::Press(Vec2 point) {
  // The last press may still be remembered if its end was never seen.
  ForgetPress();
  m_NowState = State::DOWN;

  const Ref<Collider> hit = Physics::OverlapPoint(point, Layer(m_NowLayer));
  m_IsToggleObject = hit && hit->HasTag(TOGGLE_BUTTON_TAG);
  if (m_IsToggleObject) {
    m_DownHitObject = hit->Object();
    hit->GetComponent<ToggleButtonScript>()->ButtonDown();
  } else if (hit && hit->HasTag(BUTTON_TAG)) {
    m_DownHitObject = hit->Object();
    hit->GetComponent<ButtonScript>()->ButtonDown();
  }
}

void InputManagerScript::Release() {
  // When the press no longer counts, ForgetPress also empties m_DownHitObject, so the exchange
  // below yields null and nothing fires.
  if (std::exchange(m_NowState, State::IDLE) != State::DOWN) ForgetPress();
  const Ref<SceneObject> button = std::exchange(m_DownHitObject, nullptr);
  if (!button) return;

  if (m_IsToggleObject) {
    button->GetComponent<ToggleButtonScript>()->ButtonUp();
  } else {
    button->GetComponent<ButtonScript>()->ButtonUp(true);
  }
  SoundManagerScript::PlayButtonSound();
}

// A button whose press is abandoned must not stay looking pressed.
void InputManagerScript::ForgetPress() {
  const Ref<SceneObject> button = std::exchange(m_DownHitObject, nullptr);
  if (!button) return;
  if (m_IsToggleObject) {
    button->GetComponent<ToggleButtonScript>()->ButtonReset();
  } else {
    button->GetComponent<ButtonScript>()->ButtonReset();
  }
}
