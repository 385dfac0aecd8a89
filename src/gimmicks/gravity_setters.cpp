/*
 * Changes gravity at two levels: for the whole world through the physics settings or a preset, and
 * for single bodies through a force added each physics step. A trigger field finds or adds the
 * per-body component and hands it a vector, which that component then applies by itself. The field
 * compares vectors first, so the setter runs only on a change.
 */
#include "gimmicks/gravity_setters.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/question_manager_script.h"

namespace {

constexpr float SAME_GRAVITY = 1e-10f;  // a squared difference

}  // namespace

void GravityEffector::Describe(Fields<GravityEffector>& fields) {
  fields("mode", &GravityEffector::mode);
}

void GravityEffector::Start() {
  if (ExtendUtil::IsInGame()) GravityManagerScript::Instance()->SetGravity(mode);
}

void DefaultGravitySetter::Describe(Fields<DefaultGravitySetter>& fields) {
  fields("gravity", &DefaultGravitySetter::gravity);
}

void DefaultGravitySetter::Start() { Physics::SetGravity(gravity); }

// Physics gravity is global state, so it has to be put back when this component goes.
void DefaultGravitySetter::OnDisable() { Physics::SetGravity(DEFAULT_GRAVITY); }

void GravityScript::Start() {
  m_Rigid = GetComponent<Body>();
  if (!m_Rigid && Object().Parent()) m_Rigid = Object().Parent()->GetComponent<Body>();
}

void GravityScript::SetGravity(Vec2 gravity) {
  const auto questions = QuestionManagerScript::Instance();
  if (!questions) return;
  m_Gravity = gravity;
  // The vector is already stored here, so without a body or a pending retry only the stop is
  // skipped.
  if (!m_Rigid || !questions->QuestionReset()) return;
  questions->SetQuestionReset(false);
  m_Rigid->SetVelocity({});
}

void GravityScript::PhysicsUpdate() {
  // Mass 2, scale 0.5 and gravity (0, -4) give a force of -4 and an acceleration of -2, as world
  // gravity would.
  if (m_Rigid) m_Rigid->AddForce(m_Gravity * m_Rigid->GravityScale() * m_Rigid->Mass());
}

void GravityFieldScript::Describe(Fields<GravityFieldScript>& fields) {
  fields("gravity", &GravityFieldScript::m_Gravity);
}

void GravityFieldScript::OnTriggerStay(Collider& other) {
  Ref<GravityScript> script = other.Object().GetComponentInParent<GravityScript>();
  if (!script) {
    const Ref<SceneObject> parent = other.Object().Parent();
    if (!parent || !parent->GetComponent<Body>()) return;
    script = parent->AddComponent<GravityScript>();
  }
  if ((script->Gravity() - m_Gravity).LengthSquared() >= SAME_GRAVITY)
    script->SetGravity(m_Gravity);
}
