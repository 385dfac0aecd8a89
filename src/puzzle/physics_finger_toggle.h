// The slide toggle beside the field that chooses between drawing (ball up, false) and the finger
// (ball down, true).
#pragma once

#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

class IPhysicsFingerToggle : public Component {
 public:
  virtual void Init() { SetValue(false); }
  // Replaces the callback.
  void SetDelegate(Action<bool> on_switch) { m_OnSwitch = std::move(on_switch); }
  // Calls the callback too.
  virtual void SetValue(bool value) = 0;
  // A disabled toggle is grey and takes no touch.
  virtual void SetEnable(bool enabled) = 0;
  virtual void SetHoldState(bool /*hold*/) {}
  virtual void SetVisibility(bool visible) = 0;

 protected:
  Action<bool> m_OnSwitch;
};

class PhysicsFingerToggleUIScript;

// The game screen's: it keeps one or more slide toggles in step.
class PhysicsFingerToggleObserverScript : public IPhysicsFingerToggle {
 public:
  static void Describe(Fields<PhysicsFingerToggleObserverScript>& fields);

  void Init() override;
  void SetValue(bool value) override;
  void SetEnable(bool enabled) override;
  void SetHoldState(bool hold) override;
  void SetVisibility(bool visible) override;

  void NotificationUpdateBallPos(Vec3 position);

 private:
  std::vector<Ref<PhysicsFingerToggleUIScript>> m_ToggleScripts;
};

// One toggle. A tap on the slot or a drag of the ball flips it; the change is reported when the
// ball has slid to its end.
class PhysicsFingerToggleUIScript : public Component {
 public:
  static void Describe(Fields<PhysicsFingerToggleUIScript>& fields);

  void Init(PhysicsFingerToggleObserverScript& observer);
  bool ToggleValue() const { return m_ToggleValue; }
  void SetValue(bool value);
  void SetEnable(bool enabled);
  void SetHoldState(bool hold);
  void SetBallPosition(Vec3 position) { m_BallIcon->Object().SetLocalPosition(position); }

 private:
  enum class InputState { IS_IDLE, IS_DOWN, IS_DRAG };

  void Update() override;
  void SetRootPosition();
  void Press(Vec2 point);
  Routine BallMove();
  void Redraw();

  Ref<SpriteRenderer> m_DrawIcon;
  Ref<SpriteRenderer> m_FingerIcon;
  Asset<Sprite> m_HoldSprite;  // of the finger icon, in the hold state and out of it
  Asset<Sprite> m_PickSprite;
  Ref<SpriteRenderer> m_BallIcon;
  Ref<SpriteRenderer> m_FingerSlot;
  Ref<Collider> m_SlotCollider;
  Ref<Collider> m_CircleCollider;

  Ref<PhysicsFingerToggleObserverScript> m_ObserverScript;
  InputState m_InputState = InputState::IS_IDLE;
  bool m_ToggleValue = false;
  bool m_HoldValue = false;
  bool m_Operable = true;
};

// A plain button in the screen's top right corner (templates/puzzle/dummy_toggle.json). Placed
// below a switcher, it stands in for the game screen's toggle.
class PhysicsFingerDummyToggle : public IPhysicsFingerToggle {
 public:
  void Init() override;
  void SetValue(bool use_finger) override;
  void SetEnable(bool enabled) override;
  void SetVisibility(bool visible) override { Object().SetActive(visible); }

 private:
  void Update() override;

  bool value = false;
  bool enable = true;
};

namespace PhysicsFingerUIManager {

// Shows the game screen's toggle and returns it; empty without a game screen.
Ref<IPhysicsFingerToggle> CreateToggle();

}  // namespace PhysicsFingerUIManager

}  // namespace jp::co::vesko::physics
