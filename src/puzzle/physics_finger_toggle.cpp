/*
 * Runs the slide toggles that choose between drawing and the finger, along with the plain button
 * that can replace them. In a slide toggle, Update turns pointer input into a small state machine:
 * Press picks tap or drag, the release calls SwitchToggle, and BallMove slides the ball and then
 * reports. Reports go to the observer, which calls the callback and copies the value to the other
 * toggles. The observer's Init must come first, since it gives each toggle its number and its link
 * back.
 */
#include "puzzle/physics_finger_toggle.h"

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/utility_manager_script.h"
#include "puzzle/play_field.h"
#include "puzzle/vocabulary.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float SLIDE_TIME = 0.05f;  // seconds
// Squared, so that no root is needed: it stands for a move of 0.00001 in pointer units.
constexpr float MIN_POINTER_MOVE_SQUARED = 1e-10f;

// A list with too few pictures gives an empty sprite instead of a read past its end.
Asset<Sprite> Entry(const std::vector<Asset<Sprite>>& sprites, std::size_t index) {
  return index < sprites.size() ? sprites[index] : nullptr;
}

Color TintOf(bool is_active) {
  return is_active ? Color::White() : PhysicsFingerToggleUIScript::GLAY;
}

Vec3 BallPlace(bool value) {
  using Toggle = PhysicsFingerToggleUIScript;
  return value ? Toggle::BUTTON_BOT_POS : Toggle::BUTTON_TOP_POS;
}

Vec2 PointerInWorld() { return Camera::Main()->ScreenToWorld(Input::PointerPosition()); }

}  // namespace

void PhysicsFingerToggleObserverScript::Describe(
    Fields<PhysicsFingerToggleObserverScript>& fields) {
  fields("toggles", &PhysicsFingerToggleObserverScript::m_ToggleScripts);
}

void PhysicsFingerToggleObserverScript::Init() {
  // The index in the list becomes the toggle's number, by which the notifications below leave out
  // their sender.
  for (std::size_t uid = 0; uid < m_ToggleScripts.size(); ++uid) {
    m_ToggleScripts[uid]->Init(static_cast<int>(uid), *this);
    m_ToggleScripts[uid]->SetRootPosition();
  }
  // Calls the callback with false, so a callback set after Init misses this first report.
  SetValue(false);
}

void PhysicsFingerToggleObserverScript::SetValue(bool value) {
  for (const auto& toggle : m_ToggleScripts) toggle->SetValue(value);
  // Reports once for the whole group, however many toggles there are; with none, the value still
  // goes through.
  m_OnSwitch(m_ToggleScripts.empty() ? value : m_ToggleScripts.front()->ToggleValue());
}

void PhysicsFingerToggleObserverScript::SetEnable(bool is_active) {
  for (const auto& toggle : m_ToggleScripts) toggle->SetEnable(is_active);
}

void PhysicsFingerToggleObserverScript::SetHoldState(bool is_hold) {
  for (const auto& toggle : m_ToggleScripts) toggle->SetHoldState(is_hold);
}

void PhysicsFingerToggleObserverScript::SetVisibility(bool is_visible) {
  for (const auto& toggle : m_ToggleScripts) toggle->Object().SetActive(is_visible);
}

void PhysicsFingerToggleObserverScript::NotificationUpdateBallPos(int uid, Vec3 position) {
  for (const auto& toggle : m_ToggleScripts) {
    if (toggle->ToggleUID() != uid) toggle->SetBallPosition(position);
  }
}

// Sets the other toggles directly instead of through the observer's own SetValue, which would call
// the callback a second time. A toggle's SetValue reports nothing back, so this cannot loop.
void PhysicsFingerToggleObserverScript::NotificationUpdateToggleState(int uid, bool value) {
  m_OnSwitch(value);
  for (const auto& toggle : m_ToggleScripts) {
    if (toggle->ToggleUID() != uid) toggle->SetValue(value);
  }
}

void PhysicsFingerToggleUIScript::Describe(Fields<PhysicsFingerToggleUIScript>& fields) {
  using Self = PhysicsFingerToggleUIScript;
  fields("drawIcon", &Self::m_DrawIcon);
  fields("fingerIcon", &Self::m_FingerIcon);
  fields("drawSprites", &Self::m_DrawSprites);
  fields("fingerSprites", &Self::m_FingerSprites);
  fields("holdIconSprites", &Self::m_HoldIconSprites);
  fields("ball", &Self::m_BallIcon);
  fields("slot", &Self::m_FingerSlot);
  fields("slotCollider", &Self::m_SlotCollider);
  fields("ballCollider", &Self::m_CircleCollider);
}

void PhysicsFingerToggleUIScript::Init(int uid, PhysicsFingerToggleObserverScript& observer) {
  m_HitObject = nullptr;
  m_ToggleValue = false;
  m_InputState = InputState::IS_IDLE;
  m_PrevMousePosition = {};
  m_ToggleUID = uid;
  m_ObserverScript = observer;
  SetToggleInfo();
}

// On the side of the field where the scene put it.
void PhysicsFingerToggleUIScript::SetRootPosition() {
  const Vec3 place =
      UtilityManagerScript::IsiPhone5() ? TOGGLE_POSITION_IPONE5_RES_OVER : TOGGLE_POSITION;
  // Just the sign of the present x matters: -3 becomes -6.9 on an ordinary screen, and a second
  // call changes nothing. A toggle at x = 0 stays where it is.
  const float side = Object().LocalPosition().x;
  if (side < 0) Object().SetLocalPosition({-place.x, -place.y, -place.z});
  if (side > 0) Object().SetLocalPosition(place);
}

void PhysicsFingerToggleUIScript::SetValue(bool value) {
  m_ToggleValue = value;
  SetToggleInfo();
}

void PhysicsFingerToggleUIScript::SetEnable(bool is_active) {
  m_SlotCollider->SetEnabled(is_active);
  m_CircleCollider->SetEnabled(is_active);
  m_FingerSlot->SetMaterialColor(TintOf(is_active));
  m_BallIcon->SetMaterialColor(TintOf(is_active));
  // Both icons go dark while disabled, but `m_ToggleValue` is kept, and enabling draws them from
  // it again.
  if (is_active) {
    SetDrawIcon(!m_ToggleValue);
    SetFingerIcon();
  } else {
    SetDrawIcon(false);
    SetFingerIcon(SpriteType::ST_OFF);
  }
}

void PhysicsFingerToggleUIScript::SetHoldState(bool is_hold) {
  m_HoldValue = is_hold;
  SetFingerIcon();
}

void PhysicsFingerToggleUIScript::SetToggleInfo() {
  SetBallPosition(BallPlace(m_ToggleValue));
  SetDrawIcon(!m_ToggleValue);
  SetFingerIcon();
}

void PhysicsFingerToggleUIScript::SetDrawIcon(bool is_lit) {
  m_DrawIcon->SetSprite(Entry(m_DrawSprites, is_lit ? 0 : 1));
}

void PhysicsFingerToggleUIScript::SetFingerIcon(SpriteType type) {
  // UNKNOWN has no picture, so the icon keeps the one it has.
  if (type == SpriteType::UNKNOWN) return;
  const auto& sprites = m_HoldValue ? m_FingerSprites : m_HoldIconSprites;
  // The enum's order is the order of the pictures: ST_ON is entry 0 and ST_OFF entry 1.
  m_FingerIcon->SetSprite(Entry(sprites, static_cast<std::size_t>(type)));
}

void PhysicsFingerToggleUIScript::Update() {
  switch (m_InputState) {
    case InputState::IS_IDLE:
      if (Input::PointerDown()) Press();
      break;
    case InputState::IS_DOWN:
      // A tap counts on release, wherever the pointer is by then.
      if (!Input::PointerUp()) break;
      m_InputState = InputState::IS_IDLE;
      // The value has not flipped yet, so this is the end where the ball rests now, and the slide
      // starts there.
      SwitchToggle(BallPlace(m_ToggleValue));
      break;
    case InputState::IS_DRAG:
      // Runs before the release is checked, so that the pointer's last move still shifts the ball.
      Drag();
      if (!Input::PointerUp()) break;
      m_InputState = InputState::IS_IDLE;
      // The drop point sets where the slide starts, not the result: any release after a drag flips
      // the value.
      SwitchToggle(m_BallIcon->Object().LocalPosition());
      break;
    default:
      Debug::LogWarning("Unknown Input State...", Object());
      break;
  }
}

void PhysicsFingerToggleUIScript::Press() {
  const auto hits = Physics::OverlapPointAll(PointerInWorld(), Layer(FINGER_TOGGLE_LAYER));
  const auto is_hit = [&hits](const Ref<Collider>& own) {
    return std::ranges::count(hits, own) > 0;
  };
  // The ball is tested first, so a press that hits both ball and slot starts a drag. A press that
  // hits neither leaves the state idle.
  if (is_hit(m_CircleCollider)) {
    m_HitObject = m_CircleCollider;
    m_InputState = InputState::IS_DRAG;
  } else if (is_hit(m_SlotCollider)) {
    m_HitObject = m_SlotCollider;
    m_InputState = InputState::IS_DOWN;
  }
}

void PhysicsFingerToggleUIScript::Drag() {
  const Vec2 pointer = Input::PointerPosition();
  if ((pointer - m_PrevMousePosition).LengthSquared() < MIN_POINTER_MOVE_SQUARED) return;
  m_PrevMousePosition = pointer;
  // Keeps the ball within its slot: a pointer at height 2.3 leaves it at 0.9.
  const float y = std::clamp(PointerInWorld().y, BUTTON_BOT_POS.y, BUTTON_TOP_POS.y);
  SetBallPosition({0, y, 0});
  m_ObserverScript->NotificationUpdateBallPos(m_ToggleUID, {0, y, 0});
}

// Flips the value; the change counts once the ball has reached its new end.
void PhysicsFingerToggleUIScript::SwitchToggle(Vec3 from) {
  m_ToggleValue = !m_ToggleValue;
  SetBallPosition(from);
  // Drops a slide that is still running, together with its report. Two flips within one slide
  // therefore report just the second value.
  StopAllRoutines();
  StartRoutine(BallMove());
}

Routine PhysicsFingerToggleUIScript::BallMove() {
  const Vec3 end = BallPlace(m_ToggleValue);
  const double start = Time::Now();
  while (Time::Now() - start <= SLIDE_TIME) {
    const float share =
        std::clamp(static_cast<float>((Time::Now() - start) / SLIDE_TIME), 0.f, 1.f);
    // Starts from the ball's current place, not from where the slide began, so the ball moves
    // faster than a straight slide. From 0.9 to -0.9, with frames at 0, 0.02 and 0.04 s, the
    // shares 0, 0.4 and 0.8 give 0.9, 0.18 and about -0.68.
    const Vec3 position = Lerp(m_BallIcon->Object().LocalPosition(), end, share);
    SetBallPosition(position);
    m_ObserverScript->NotificationUpdateBallPos(m_ToggleUID, position);
    co_await NextFrame();
  }
  // The loop may end short of the goal, so this sets the ball exactly on its end; the icons change
  // here too, before the observer hears of the new value.
  SetToggleInfo();
  m_ObserverScript->NotificationUpdateToggleState(m_ToggleUID, m_ToggleValue);
}

void PhysicsFingerDummyToggle::Init() {
  const Rect view = Camera::Main()->WorldRect();
  // A tenth of the view's width: a view 20 wide gives a side of 2, with the centre 1 in from the
  // right and top edges.
  const float side = view.Size().x / 10;
  Object().SetLocalScale({side, side, 1});
  Object().SetPosition(view.max - Vec2(side, side) / 2);
  SetValue(false);
}

void PhysicsFingerDummyToggle::SetValue(bool use_finger) {
  value = use_finger;
  GetComponent<TextRenderer>()->SetText(value ? "Grab" : "Draw");
  onSwitch(value);
}

// Blocks the pointer alone; SetValue from code still changes the value and calls the listeners.
void PhysicsFingerDummyToggle::SetEnable(bool is_active) {
  enable = is_active;
  GetComponent<TextRenderer>()->SetMaterialColor(TintOf(is_active));
}

void PhysicsFingerDummyToggle::Update() {
  if (!enable || !Input::PointerDown()) return;
  // Tests the sprite's bounds, so the button needs no collider.
  if (GetComponent<SpriteRenderer>()->Bounds().Contains(PointerInWorld())) SetValue(!value);
}

// The object is made active, but its Init is left to the caller.
Ref<IPhysicsFingerToggle> PhysicsFingerUIManager::CreateToggle() {
  const Ref<PlayField> field = PlayField::Current();
  if (!field || !field->FingerUI()) return {};
  field->FingerUI()->SetActive(true);
  return field->FingerUI()->GetComponent<IPhysicsFingerToggle>();
}

}  // namespace jp::co::vesko::physics
