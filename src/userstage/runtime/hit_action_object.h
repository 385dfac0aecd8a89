// A part that acts once, a frame after the right kind of thing first touches it: it starts to move,
// changes size or explodes. Until then its colour says which.
#pragma once

#include "physics/explosives.h"
#include "userstage/runtime/parts_settings.h"

namespace jp::co::vesko::physics::craft {

// On the part's holder, until it has acted.
class HitActionObject : public Component, public IHitActionPart {
 public:
  explicit HitActionObject(HitActionData data) : m_HitActionData(data) {}

  bool IsUse() const { return m_HitActionData.IsUse; }
  bool IsExplode() const {
    return m_HitActionData.HitActionType == define::HIT_ACTION_TYPE::EXPLOSION;
  }
  int ExplosionPower() const override;

 private:
  void OnCreate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(Collider& other) override;

  bool Qualifies(const SceneObject& object) const;
  void CheckHitAction(const SceneObject& object);
  Routine ActionWait();
  void Disarm();
  void MakeDynamic();
  void SetKinematic();
  Routine SetScale();
  Routine SetExplosion();

  HitActionData m_HitActionData;
  bool m_IsAction = false;
};

// On each collider of an exploding part: throws away whatever the blast reaches.
class ExplodeCollision : public Component {
 public:
  // For each unit of mass, during one physics step.
  explicit ExplodeCollision(float power) : m_Power(power) {}

 private:
  void OnTriggerEnter(Collider& other) override;

  float m_Power;
};

}  // namespace jp::co::vesko::physics::craft
