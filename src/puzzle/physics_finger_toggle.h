// The slide toggle beside the field that chooses between drawing (ball up, false) and the finger
// (ball down, true).
#pragma once

#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

class IPhysicsFingerToggle : public Component {
 public:
  // Shows draw mode, and says so through the callback.
  virtual void Init() = 0;
  virtual void SetDelegate(Action<bool> on_switch) = 0;
  // Calls the callback too.
  virtual void SetValue(bool value) = 0;
  // A disabled toggle is grey and takes no touch.
  virtual void SetEnable(bool is_active) = 0;
  virtual void SetHoldState(bool is_hold) = 0;
  virtual void SetVisibility(bool is_visible) = 0;
};

class PhysicsFingerToggleUIScript;

// The game screen's: it keeps one or more slide toggles in step.
class PhysicsFingerToggleObserverScript : public IPhysicsFingerToggle {
 public:
  static void Describe(Fields<PhysicsFingerToggleObserverScript>& fields);

  void Init() override;
  // Replaces the callback.
  void SetDelegate(Action<bool> on_switch) override { m_OnSwitch = std::move(on_switch); }
  void SetValue(bool value) override;
  void SetEnable(bool is_active) override;
  void SetHoldState(bool is_hold) override;
  void SetVisibility(bool is_visible) override;
  void SetActive(bool is_active) { SetVisibility(is_active); }

  // From one toggle, for the others.
  void NotificationUpdateBallPos(int uid, Vec3 position);
  // The toggle's ball has slid to its new end: the value is the player's choice.
  void NotificationUpdateToggleState(int uid, bool value);

 private:
  std::vector<Ref<PhysicsFingerToggleUIScript>> m_ToggleScripts;
  Action<bool> m_OnSwitch;
};

// One toggle. A tap on the slot or a drag of the ball flips it; the change is reported when the
// ball has slid to its end.
class PhysicsFingerToggleUIScript : public Component {
 public:
  // The finger icon's pictures, of each set.
  enum class SpriteType { ST_ON, ST_OFF, UNKNOWN };

  // How far from the field's centre the toggle stands, on ordinary screens and on wide ones.
  static constexpr Vec3 TOGGLE_POSITION{6.9f, 0, 0};
  static constexpr Vec3 TOGGLE_POSITION_IPONE5_RES_OVER{7.6f, 0, 0};
  static constexpr Color GLAY = Color::FromBytes(106, 106, 106);  // of a disabled toggle
  static constexpr Vec3 BUTTON_TOP_POS{0, 0.9f, 0};               // of the ball in draw mode
  static constexpr Vec3 BUTTON_BOT_POS{0, -0.9f, 0};              // and in finger mode

  static void Describe(Fields<PhysicsFingerToggleUIScript>& fields);

  void Init(int uid, PhysicsFingerToggleObserverScript& observer);
  void SetRootPosition();
  void SetValue(bool value);
  void SetEnable(bool is_active);
  void SetHoldState(bool is_hold);
  void SetBallPosition(Vec3 position) { m_BallIcon->Object().SetLocalPosition(position); }
  // Redraws the ball and both icons for the value.
  void SetToggleInfo();
  void SetFingerIcon(SpriteType type);
  void SetFingerIcon() { SetFingerIcon(m_ToggleValue ? SpriteType::ST_ON : SpriteType::ST_OFF); }
  bool ToggleValue() const { return m_ToggleValue; }
  int ToggleUID() const { return m_ToggleUID; }

 private:
  enum class InputState { IS_IDLE, IS_DOWN, IS_DRAG, UNKNOWN };

  void Update() override;
  void Press();
  void Drag();
  void SwitchToggle(Vec3 from);
  Routine BallMove();
  void SetDrawIcon(bool is_lit);

  Ref<SpriteRenderer> m_DrawIcon;
  Ref<SpriteRenderer> m_FingerIcon;
  std::vector<Asset<Sprite>> m_DrawSprites;      // lit, and in finger mode or disabled
  std::vector<Asset<Sprite>> m_FingerSprites;    // by SpriteType, in the hold state
  std::vector<Asset<Sprite>> m_HoldIconSprites;  // by SpriteType, out of it
  Ref<SpriteRenderer> m_BallIcon;
  Ref<SpriteRenderer> m_FingerSlot;
  Ref<Collider> m_SlotCollider;
  Ref<Collider> m_CircleCollider;

  Ref<PhysicsFingerToggleObserverScript> m_ObserverScript;
  bool m_HoldValue = false;
  bool m_ToggleValue = false;
  InputState m_InputState = InputState::IS_IDLE;
  Ref<Collider> m_HitObject;
  Vec2 m_PrevMousePosition;  // on the screen, at the last drag step
  int m_ToggleUID = 0;
};

// A plain button in the screen's top right corner (templates/puzzle/dummy_toggle.json). Placed
// below a switcher, it stands in for the game screen's toggle.
class PhysicsFingerDummyToggle : public IPhysicsFingerToggle {
 public:
  void Init() override;
  // Adds to the callback.
  void SetDelegate(Action<bool> on_switch) override { onSwitch.Add(std::move(on_switch)); }
  void SetValue(bool value) override;
  void SetEnable(bool is_active) override;
  void SetHoldState(bool /*is_hold*/) override {}
  void SetVisibility(bool is_visible) override { Object().SetActive(is_visible); }

 private:
  void Update() override;

  Listeners<bool> onSwitch;
  bool value = false;
  bool enable = true;
};

namespace PhysicsFingerUIManager {

// Shows the game screen's toggle and returns it; empty without a game screen.
Ref<IPhysicsFingerToggle> CreateToggle();

}  // namespace PhysicsFingerUIManager

}  // namespace jp::co::vesko::physics
