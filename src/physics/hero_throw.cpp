/*
 * Measures a throw and drives the camera that follows it. Until OnTriggerExit picks the thrown
 * body, Update only handles the background and the zoom; afterwards it also feeds the body's
 * position to the meters and then reads the score from them. LateUpdate moves the camera, and the
 * next Update scrolls the background by that step. Once isDone is set the score stands until
 * OnReset, and the question, which polls both, can clear its element.
 */
#include "physics/hero_throw.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"
#include "progress/game_data.h"
#include "puzzle/physics_finger_manager.h"
#include "puzzle/question_manager_script.h"
#include "puzzle/scalable_question.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float GROUND_HALF_HEIGHT = 5;
constexpr float AT_REST = 0.1f;  // units a second, and degrees a second

// The question's index, counted from 0 across all pages.
std::string RecordKey() {
  // The question with questionUID 1 has the key "0".
  return std::to_string(QuestionManagerScript::Instance()->currentQuestion.questionUID - 1);
}

}  // namespace

void HeroThrowScoreDisplay::Describe(Fields<HeroThrowScoreDisplay>& fields) {
  fields("score", &HeroThrowScoreDisplay::score);
  fields("hiScore", &HeroThrowScoreDisplay::hiScore);
}

void HeroThrowScoreDisplay::SetScore(int metres) { score->SetText(fmt::format("{}m", metres)); }

void HeroThrowScoreDisplay::SetHiScore(int metres) { hiScore->SetText(fmt::format("{}m", metres)); }

void HeroThrowManager::Describe(Fields<HeroThrowManager>& fields) {
  using Self = HeroThrowManager;
  fields("mode", &Self::mode);
  fields("selected", &Self::selected);
  fields("eventManager", &Self::eventManager);
  fields("scoreDisplay", &Self::scoreDisplay);
  fields("horizontal", &Self::horizontal);
  fields("vertical", &Self::vertical);
  fields("autoUpdateTarget", &Self::autoUpdateTarget);
  fields("floor", &Self::floor);
  fields("followX", &Self::followX);
  fields("followY", &Self::followY);
  fields("fireworks", &Self::fireworks);
  fields("background", &Self::background);
  fields("maxScale", &Self::maxScale);
  fields("ignoreTag", &Self::ignoreTag);
}

void HeroThrowManager::OnReset() {
  current = nullptr;
  const auto field = FindComponent<ScalableQuestionManager>();
  // Without a field targetCamera is left as it is, and while it is empty Update and LateUpdate do
  // nothing.
  if (!field) return;
  targetCamera = field->fieldCamera;
  targetCamera->Object().SetPosition({});
  // Set back together with the camera, or the next UpdateCamera would scroll the background by the
  // whole jump.
  lastCameraPos = {};
  background->Init();
  background->Object().SetLocalPosition({});
  background->ScrollTo({});
  if (floor) floor->SetPosition({0, 0, 1});
  if (const auto fingers = FindComponent<PhysicsFingerManager>()) {
    fingers->Init();
    fingers->SetCamera(targetCamera);
  }
  if (eventManager) eventManager->viewCamera = targetCamera;
  RenewContacts(GetComponent<Collider>());  // or putting a body back could count as its launch

  UpdateMeter({});
  score = 0;
  hiScore = GameData::GetHeroThrowDistance(RecordKey());
  isDone = isGround = false;
  scoreDisplay->SetScore(0);
  scoreDisplay->SetHiScore(hiScore);
}

bool HeroThrowManager::IsIgnoreTarget(const SceneObject& object) const {
  return Contains(ignoreTag, object.Tag());
}

void HeroThrowManager::OnTriggerExit(Collider& other) {
  // The first body out is kept until OnReset, so later ones cannot take over the throw.
  if (current || IsIgnoreTarget(other.Object())) return;
  const Ref<Body> body = Body::Owning(other.Object());
  if (!body || (!autoUpdateTarget && body != selected)) return;
  isDone = false;
  current = body;
}

void HeroThrowManager::Update() {
  if (!targetCamera) return;
  UpdateCamera();
  SetScale(std::abs(lastCameraPos.y) + 1);
  if (!current) return;
  UpdateMeter(current->Object().Position().XY());
  UpdateScore();
}

void HeroThrowManager::UpdateCamera() {
  const Vec3 position = targetCamera->Object().Position();
  background->Object().SetPosition(position);
  background->Scroll((position - lastCameraPos).XY());
  lastCameraPos = position;
}

void HeroThrowManager::SetScale(float zoom) {
  // At camera height 2.5 the zoom is 3.5, and 17.5 is cut to a half height of 17. With a maxScale
  // of 6 the view stops growing at 30.
  targetCamera->SetHalfHeight(std::trunc(std::min(maxScale, zoom) * GROUND_HALF_HEIGHT));
}

void HeroThrowManager::UpdateMeter(Vec2 position) {
  if (horizontal) horizontal->SetDistance(position.x);
  if (vertical) vertical->SetDistance(position.y);
}

void HeroThrowManager::UpdateScore() {
  if (isDone) return;
  const Vec3 position = current->Object().Position();
  if (mode == MeasureMode::Horizontal) {
    score = static_cast<int>(std::floor(horizontal->Distance()));
    // Both speeds must be under 0.1 and the body below y 0, so one that comes to rest on something
    // higher leaves the throw open.
    isDone = current->Velocity().Length() < AT_REST &&
             std::abs(current->AngularVelocity()) < AT_REST && position.y < 0;
  } else {
    score = static_cast<int>(std::floor(vertical->Distance()));
    // The first fall ends the throw, so a later bounce cannot add height.
    isDone = current->Velocity().y < 0;
  }
  if (floor) floor->SetPosition({position.x, 0, 1});
  if (isDone) {
    GameData::SaveHeroThrowDistance(RecordKey(), score);
  } else {
    scoreDisplay->SetScore(score);
  }
}

void HeroThrowManager::LateUpdate() {
  if (!current || !targetCamera) return;
  const Vec3 body = current->Object().Position();
  const Vec3 camera = targetCamera->Object().Position();
  // With followY, a body at y -1 keeps the camera at 0, so the view does not sink with it.
  targetCamera->Object().SetPosition(
      {followX ? body.x : camera.x, followY ? std::max(body.y, 0.0f) : camera.y});
}

void HeroThrowManager::OnClear() {
  // hiScore was read in OnReset and the save leaves it alone, so it is still the old best: against
  // 40, a score of 41 counts and an equal 40 does not.
  if (fireworks && hiScore < score) fireworks->SetActive(true);
}

void HeroThrowManager::OnCollision(const Collision& with_floor) {
  if (current && Body::Owning(with_floor.OtherObject()) == current) isGround = true;
}

void HeroThrowFloorCollision::OnCollisionEnter(const Collision& collision) {
  if (const auto manager = Object().GetComponentInParent<HeroThrowManager>()) {
    manager->OnCollision(collision);
  }
}

}  // namespace jp::co::vesko::physics

void HeroThrowQuestion::Describe(Fields<HeroThrowQuestion>& fields) {
  fields("requireScore", &HeroThrowQuestion::requireScore);
  fields("manager", &HeroThrowQuestion::manager);
}

void HeroThrowQuestion::OnStart() {
  element = CreateQuestionElement();
  element->AllDeleteOnClearEvents();
}

void HeroThrowQuestion::OnUpdate() {
  // The score is in whole metres, so a throw of 49.9 misses a requireScore of 50, and as it has
  // ended only a reset gives another try.
  if (!manager->IsDone() || manager->Score() < static_cast<float>(requireScore)) return;
  element->SetClear(true);
  manager->OnClear();
}
