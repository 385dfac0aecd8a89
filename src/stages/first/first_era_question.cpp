/*
 * Turns physics callbacks into contacts for the current question's script, and gives that script
 * its opening and its count-down. A callback passes through one of two private Report overloads,
 * which build a Contact, then through the virtual Report, which a subclass can replace, to
 * OnContact. Start applies the Opening. After that, m_IsCount remembers whether the count-down
 * runs, so SetCounting writes to the animator on a change only, and CheckCountEnd turns the end
 * into a clear.
 */
#include "stages/first/first_era_question.h"

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"

void QuestionSensor::OnCollisionEnter(const Collision& collision) {
  Report(Moment::CollisionEnter, collision);
}

void QuestionSensor::OnCollisionStay(const Collision& collision) {
  Report(Moment::CollisionStay, collision);
}

void QuestionSensor::OnCollisionExit(const Collision& collision) {
  Report(Moment::CollisionExit, collision);
}

void QuestionSensor::OnTriggerEnter(Collider& other) { Report(Moment::TriggerEnter, other); }

void QuestionSensor::OnTriggerStay(Collider& other) { Report(Moment::TriggerStay, other); }

void QuestionSensor::OnTriggerExit(Collider& other) { Report(Moment::TriggerExit, other); }

void QuestionSensor::Report(Moment moment, const Collision& collision) {
  Report({moment, Object(), collision.OtherObject(), collision.OtherBodyObject()});
}

// Both of the last fields get the collider's object here, while a collision fills the last one
// with the other body's object.
void QuestionSensor::Report(Moment moment, Collider& other) {
  Report({moment, Object(), other.Object(), other.Object()});
}

void QuestionSensor::Report(const Contact& contact) {
  if (const auto script = QuestionBase::Current().As<FirstEraQuestion>())
    script->OnContact(contact);
}

void FirstEraQuestion::GameClear(SceneObject& hit) {
  if (!hit.GetComponent<SpriteRenderer>()) return;
  Highlight(hit);
  GameClear();
}

void FirstEraQuestion::Start() {
  // Before the base, whose header shows whether gravity is unusual.
  if (m_Opening.gravity) GravityManagerScript::Instance()->SetGravity(*m_Opening.gravity);
  QuestionBase::Start();
  if (m_Opening.bouncing_strokes) PhysicsDrawManagerScript::Instance()->SetBouncinessMode(true);
  m_Sensed = m_Opening.sensors();
  // Added by name, so the question gets whatever sensor class is registered under it, not
  // necessarily QuestionSensor.
  for (const Ref<SceneObject> object : m_Sensed) object->AddComponent(SensorName(m_Number));
  for (const Ref<SceneObject> object : m_Opening.paint()) Paint(object, m_Color);
  for (const Ref<SceneObject> object : m_Opening.release()) SetHeld(object, false);
}

void FirstEraQuestion::ReportContactsAgain() {
  for (const Ref<SceneObject> object : m_Sensed) {
    for (const Ref<Collider> collider : object->GetComponentsInChildren<Collider>()) {
      // A collider that is already off is skipped, or the pair of calls would leave it switched
      // on.
      if (!collider->IsEnabled()) continue;
      collider->SetEnabled(false);
      collider->SetEnabled(true);
    }
  }
}

// Start clears both keys, Hold clears the first and sets the second, Quit only sets the second and
// Release only clears it.
void FirstEraQuestion::Write(Step step) {
  if (step == Step::None) return;
  if (step == Step::Start || step == Step::Hold) m_ClearCountAnime->SetBool(INIT_KEY, false);
  m_ClearCountAnime->SetBool(RESET_KEY, step == Step::Quit || step == Step::Hold);
}

void FirstEraQuestion::SetCounting(bool counting, Step start, Step stop) {
  // exchange returns the old value: false to true writes `start`, true to true writes nothing.
  if (std::exchange(m_IsCount, counting) != counting) Write(counting ? start : stop);
}

void FirstEraQuestion::CheckCountEnd() {
  if (IsCountFinish()) GameClear();
}

// The condition is applied before the end is checked, so a frame in which it fails cannot clear,
// even if the count-down has just run out.
void FirstEraQuestion::CountWhile(bool condition, Step start, Step stop) {
  if (m_GameClear) return;
  SetCounting(condition, start, stop);
  if (m_IsCount) CheckCountEnd();
}

void FirstEraQuestion::CountWhileEndingAnyway(bool condition) {
  if (m_GameClear) return;
  // Checked first, so a finished count-down wins over a condition that fails in this same frame.
  CheckCountEnd();
  if (!m_GameClear) CountWhile(condition);
}

void Paint(Ref<SceneObject> object, Color color) {
  object->GetComponent<SpriteRenderer>()->SetColor(color);
}

void Highlight(Ref<SceneObject> object) {
  constexpr int FRONT_ORDER = 3;
  Paint(object, QuestionBase::Current()->m_Color);
  object->GetComponent<SpriteRenderer>()->SetSortingOrder(FRONT_ORDER);
}

void SetHeld(Ref<SceneObject> object, bool held) {
  Rigidbody2DUtil::SetIsKinematic(*object->GetComponent<Body>(), held);
}

void HideAll(const std::string& tag) {
  for (const Ref<SceneObject> object : FindAllWithTag(tag)) object->SetActive(false);
}

std::string SensorName(int number) { return "Question" + std::to_string(number) + "_Collision"; }
