/*
 * Runs the common life of a question: set-up, retries, the count-down and the release. OnCreate
 * readies the text area, then Start records the starting poses, writes the header and runs the
 * start actions. ResetQuestion restores those poses for each retry, and ReleaseQuestion ends the
 * count and gives back the input locks still held. Other components join in through the three
 * action lists.
 */
#include "puzzle/question_base.h"

#include <fmt/format.h>

#include "framework/input_manager_script.h"
#include "puzzle/drawing_locks.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_header.h"
#include "puzzle/question_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

constexpr Color ODD_GRAVITY_GREEN = {0, 1, 0, 1};

// A lock that a component of the question holds on drawing outlasts this.
void AllowDrawing() {
  PhysicsDrawManagerScript::Instance()->SetValidDrawMode(!InputValidator::IsLocked());
}

}  // namespace

// Start runs late so that other components can register their start actions in their own Start and
// still have them run.
QuestionBase::QuestionBase() { RunLate(Hook::Start); }

Ref<QuestionBase> QuestionBase::Current() {
  const Ref<SceneObject> root = FindWithTag(QUEST_MAIN_TAG);
  return root ? root->GetComponent<QuestionBase>() : nullptr;
}

void QuestionBase::OnCreate() {
  m_TextArea = FindByName(TEXT_AREA_NAME);
  m_TextArea->SetLocalScale({1, 1, 1});
  m_TextArea->SetPosition({});
  PhysicsDrawManagerScript::Instance()->drawColor = Color::White();
}

void QuestionBase::Start() {
  for (const Ref<SceneObject>& object : FindAllWithTag(QUEST_ROOT_TAG)) {
    // Only tagged objects with a Body are recorded; one without a Body is not put back on a retry.
    const Ref<Body> body = object->GetComponent<Body>();
    if (body) m_StartingPoses.push_back({body, object->Position(), object->Angle()});
  }
  m_GameClear = false;
  m_ClearCountAnime = FindWithTag(FINISH_TAG)->GetComponent<Animator>();
  m_ClearCountAnime->SetBool(INIT_KEY, true);

  const auto& question = QuestionManagerScript::Instance()->currentQuestion;
  const std::string text = fmt::format(".{} {}", question.displayedQuestionId,
                                       question.GetQuestionTextBySystemLanguage());
  const bool is_gravity_odd = GravityManagerScript::Instance()->IsAbnormalGravity();
  LayOutQuestionHeader(*m_TextArea, static_cast<int>(question.questionUID), text,
                       is_gravity_odd ? ODD_GRAVITY_GREEN : Color::White());
  // The layout above sets the text area's scale again, so a header that was disabled before Start
  // has to be hidden once more.
  if (m_TextDisabled) DisableText();

  AllowDrawing();
  // The start actions come last, so they find the poses recorded, the animator set and the header
  // written.
  RunActions(m_StartDelegate);
}

void QuestionBase::ResetQuestion() {
  for (const auto& [body, position, angle] : m_StartingPoses) {
    // A body may have been destroyed since Start; its pose is then skipped.
    if (!body) continue;
    body->Object().SetPosition(position);
    body->Object().SetAngle(angle);
    // Static and kinematic bodies are only moved. A dynamic one is also switched to kinematic and
    // back, after it has been placed.
    if (body->GetType() != Body::Type::Dynamic) continue;
    Rigidbody2DUtil::SetIsKinematic(body, true);
    Rigidbody2DUtil::SetIsKinematic(body, false);
  }
  if (m_ClearCountAnime) m_ClearCountAnime->SetBool(INIT_KEY, true);
  QuitCount();
  RunActions(m_ResetDelegate);
}

void QuestionBase::ReleaseQuestion() {
  // The release actions run before the locks are returned, so a lock taken by one of them is
  // returned as well.
  RunActions(m_ReleaseDelegate);
  QuitCount();
  while (m_InputLocks > 0) SetIsReceiveInput(true);
}

// By position, so that actions registered on the way run too. One that fails stops no other.
void QuestionBase::RunActions(const Listeners<>& actions) {
  for (std::size_t i = 0; i < actions.Size(); ++i) World::Current().Guard(Object(), actions[i]);
}

void QuestionBase::StartCount() {
  m_ClearCountAnime->SetBool(INIT_KEY, false);
  m_ClearCountAnime->SetBool(RESET_KEY, false);
}

void QuestionBase::QuitCount() {
  // A reset or release may come before Start has found the animator, hence the test. StartCount
  // and IsCountFinish have none and need Start to have run.
  if (m_ClearCountAnime) m_ClearCountAnime->SetBool(RESET_KEY, true);
}

bool QuestionBase::IsCountFinish() const { return m_ClearCountAnime->IsInState(END_ANIME_NAME); }

void QuestionBase::SetIsReceiveInput(bool receive) {
  if (!receive) {
    ++m_InputLocks;
    InputManagerScript::Instance()->ChangeInvalidMode(true);
    PhysicsDrawManagerScript::Instance()->SetValidDrawMode(false);
    return;
  }
  // Each true undoes one false: after two false calls, one true leaves m_InputLocks at 1. With no
  // lock held, true leaves the input manager alone and only works out the drawing mode again.
  if (m_InputLocks > 0) {
    --m_InputLocks;
    InputManagerScript::Instance()->ChangeInvalidMode(false);
  }
  AllowDrawing();
}

void QuestionBase::DisableText() {
  m_TextDisabled = true;
  FindByName(TEXT_AREA_NAME)->SetLocalScale({0, 0, 0});
}

void QuestionBase::SetQuestionPos(Vec3 position) {
  FindWithTag(QUESTION_TEXT_TAG)->SetPosition(position);
}
