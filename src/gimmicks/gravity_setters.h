// Components with which a question's scene changes gravity.
#pragma once

#include "engine/physics/collider.h"
#include "puzzle/gravity_manager_script.h"

// Sets a preset at the question's start.
class GravityEffector : public Component {
 public:
  static void Describe(Fields<GravityEffector>& fields);

 private:
  void Start() override;

  GravityManagerScript::Gravity mode = GravityManagerScript::Gravity::DEFAULT;
};

// Sets any gravity, from its first frame until it is disabled. The header keeps its colour.
class DefaultGravitySetter : public Component {
 public:
  static constexpr Vec2 DEFAULT_GRAVITY = {0, -9.81f};

  static void Describe(Fields<DefaultGravitySetter>& fields);

 private:
  void Start() override;
  void OnDisable() override;

  Vec2 gravity = DEFAULT_GRAVITY;
};

// An extra gravity for the body on its object or on the parent, on top of the world's.
class GravityScript : public Component {
 public:
  Vec2 Gravity() const { return m_Gravity; }
  // The first body to get another gravity just after a retry also stops.
  void SetGravity(Vec2 gravity);

 private:
  void Start() override;
  void PhysicsUpdate() override;

  Ref<Body> m_Rigid;
  Vec2 m_Gravity;
};

// A trigger that gives the bodies in it an extra gravity. They keep it, also through a retry, until
// another field gives them its own.
class GravityFieldScript : public Component {
 public:
  static void Describe(Fields<GravityFieldScript>& fields);

 private:
  void OnTriggerStay(Collider& other) override;

  Vec2 m_Gravity;
};
