#include "puzzle/physics_finger_toggle.h"

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "framework/utility_manager_script.h"
#include "puzzle/play_field.h"
#include "puzzle/vocabulary.h"

namespace jp::co::vesko::physics {

namespace {

// How far from the field's centre a toggle sits.
constexpr float TOGGLE_X = 7.05f;
constexpr float WIDE_TOGGLE_X = 7.6f;
constexpr float BALL_TRAVEL = 0.9f;  // up and down from the middle
constexpr int SLIDE_FRAMES = 3;
constexpr Color GLAY = Color::FromBytes(106, 106, 106);

Vec3 BallPlace(bool value) { return {0, value ? -BALL_TRAVEL : BALL_TRAVEL}; }

Color TintOf(bool is_lit) { return is_lit ? Color::White() : GLAY; }

Vec2 PointerInWorld() { return Camera::Main()->ScreenToWorld(Input::PointerPosition()); }

}  // namespace

void PhysicsFingerToggleObserverScript::Describe(
    Fields<PhysicsFingerToggleObserverScript>& fields) {
  fields("toggles", &PhysicsFingerToggleObserverScript::m_ToggleScripts);
}

void PhysicsFingerToggleObserverScript::Init() {
  for (const auto& toggle : m_ToggleScripts) toggle->Init(*this);
  SetValue(false);
}

void PhysicsFingerToggleObserverScript::SetValue(bool value) {
  for (const auto& toggle : m_ToggleScripts) toggle->SetValue(value);
  m_OnSwitch(value);
}

void PhysicsFingerToggleObserverScript::SetEnable(bool enabled) {
  for (const auto& toggle : m_ToggleScripts) toggle->SetEnable(enabled);
}

void PhysicsFingerToggleObserverScript::SetHoldState(bool hold) {
  for (const auto& toggle : m_ToggleScripts) toggle->SetHoldState(hold);
}

void PhysicsFingerToggleObserverScript::SetVisibility(bool visible) {
  for (const auto& toggle : m_ToggleScripts) toggle->Object().SetActive(visible);
}

void PhysicsFingerToggleObserverScript::NotificationUpdateBallPos(Vec3 position) {
  for (const auto& toggle : m_ToggleScripts) toggle->SetBallPosition(position);
}

void PhysicsFingerToggleUIScript::Describe(Fields<PhysicsFingerToggleUIScript>& fields) {
  using Self = PhysicsFingerToggleUIScript;
  fields("drawIcon", &Self::m_DrawIcon);
  fields("fingerIcon", &Self::m_FingerIcon);
  fields("holdSprite", &Self::m_HoldSprite);
  fields("pickSprite", &Self::m_PickSprite);
  fields("ball", &Self::m_BallIcon);
  fields("slot", &Self::m_FingerSlot);
  fields("slotCollider", &Self::m_SlotCollider);
  fields("ballCollider", &Self::m_CircleCollider);
}

void PhysicsFingerToggleUIScript::Init(PhysicsFingerToggleObserverScript& observer) {
  m_ObserverScript = observer;
  m_InputState = InputState::IS_IDLE;
  SetRootPosition();
}

// It stays on its side of the field.
void PhysicsFingerToggleUIScript::SetRootPosition() {
  const float side = Object().LocalPosition().x;
  const float distance = UtilityManagerScript::IsiPhone5() ? WIDE_TOGGLE_X : TOGGLE_X;
  if (side != 0) Object().SetLocalPosition({std::copysign(distance, side), 0});
}

void PhysicsFingerToggleUIScript::SetValue(bool value) {
  m_ToggleValue = value;
  SetBallPosition(BallPlace(value));
  Redraw();
}

void PhysicsFingerToggleUIScript::SetEnable(bool enabled) {
  m_Operable = enabled;
  m_SlotCollider->SetEnabled(enabled);
  m_CircleCollider->SetEnabled(enabled);
  Redraw();
}

void PhysicsFingerToggleUIScript::SetHoldState(bool hold) {
  m_HoldValue = hold;
  Redraw();
}

void PhysicsFingerToggleUIScript::Redraw() {
  m_FingerIcon->SetSprite(m_HoldValue ? m_HoldSprite : m_PickSprite);
  m_FingerIcon->SetMaterialColor(TintOf(m_Operable && m_ToggleValue));
  m_DrawIcon->SetMaterialColor(TintOf(m_Operable && !m_ToggleValue));
  m_FingerSlot->SetMaterialColor(TintOf(m_Operable));
  m_BallIcon->SetMaterialColor(TintOf(m_Operable));
}

void PhysicsFingerToggleUIScript::Update() {
  const Vec2 point = PointerInWorld();
  if (m_InputState == InputState::IS_IDLE) {
    if (Input::PointerDown()) Press(point);
    return;
  }
  if (m_InputState == InputState::IS_DRAG) {
    const float y = std::clamp(point.y, -BALL_TRAVEL, BALL_TRAVEL);
    m_ObserverScript->NotificationUpdateBallPos({0, y});
  }
  if (!Input::PointerUp()) return;
  m_InputState = InputState::IS_IDLE;
  m_ToggleValue = !m_ToggleValue;
  StopAllRoutines();
  StartRoutine(BallMove());
}

void PhysicsFingerToggleUIScript::Press(Vec2 point) {
  const auto hits = Physics::OverlapPointAll(point, Layer(FINGER_TOGGLE_LAYER));
  if (std::ranges::count(hits, m_CircleCollider) > 0) {
    m_InputState = InputState::IS_DRAG;
  } else if (std::ranges::count(hits, m_SlotCollider) > 0) {
    m_InputState = InputState::IS_DOWN;
  }
}

Routine PhysicsFingerToggleUIScript::BallMove() {
  for (int frame = 1; frame <= SLIDE_FRAMES; ++frame) {
    const Vec3 position = m_BallIcon->Object().LocalPosition();
    const float share = static_cast<float>(frame) / SLIDE_FRAMES;
    m_ObserverScript->NotificationUpdateBallPos(Lerp(position, BallPlace(m_ToggleValue), share));
    co_await NextFrame();
  }
  m_ObserverScript->SetValue(m_ToggleValue);
}

void PhysicsFingerDummyToggle::Init() {
  const Rect view = Camera::Main()->WorldRect();
  const float side = view.Size().x / 10;
  Object().SetLocalScale({side, side, 1});
  Object().SetPosition(view.max - Vec2(side, side) / 2);
  SetValue(false);
}

void PhysicsFingerDummyToggle::SetValue(bool use_finger) {
  value = use_finger;
  GetComponent<TextRenderer>()->SetText(value ? "Grab" : "Draw");
  m_OnSwitch(value);
}

void PhysicsFingerDummyToggle::SetEnable(bool enabled) {
  enable = enabled;
  GetComponent<TextRenderer>()->SetMaterialColor(TintOf(enabled));
}

void PhysicsFingerDummyToggle::Update() {
  if (!enable || !Input::PointerDown()) return;
  if (GetComponent<SpriteRenderer>()->Bounds().Contains(PointerInWorld())) SetValue(!value);
}

Ref<IPhysicsFingerToggle> PhysicsFingerUIManager::CreateToggle() {
  const Ref<PlayField> field = PlayField::Current();
  if (!field || !field->FingerUI()) return {};
  field->FingerUI()->SetActive(true);
  return field->FingerUI()->GetComponent<IPhysicsFingerToggle>();
}

}  // namespace jp::co::vesko::physics
