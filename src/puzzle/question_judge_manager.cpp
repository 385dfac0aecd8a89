/*
 * Clears the question once all its elements hold together, after a count-down if one is wanted.
 * The SetCollision methods build elements and add them to the list, and Update checks that list
 * each frame. While they all hold the count runs; as soon as one fails it is called off and must
 * start again. The judge sits on the question's root beside its QuestionBase, whose animator does
 * the counting and whose resets reach Reset here.
 */
#include "puzzle/question_judge_manager.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/graphics/renderer.h"
#include "framework/extend_util.h"

namespace {

Ref<SceneObject> RequireTagged(const std::string& tag) {
  const Ref<SceneObject> object = FindWithTag(tag);
  // A scene without the tagged object stops here with the tag in the message, not later on an
  // empty reference.
  if (!object) throw UsageError("the judge needs an object tagged " + tag);
  return object;
}

}  // namespace

Ref<QuestionJudgeManager> QuestionJudgeManager::Create() {
  const Ref<SceneObject> root = RequireTagged(QUEST_MAIN_TAG);
  const auto judge = root->AddComponent<QuestionJudgeManager>();
  judge->Init(*root);
  return judge;
}

Ref<QuestionJudgeManager> QuestionJudgeManager::Current() {
  const Ref<SceneObject> root = FindWithTag(QUEST_MAIN_TAG);
  return root ? root->GetComponent<QuestionJudgeManager>() : nullptr;
}

void QuestionJudgeManager::Init(SceneObject& question_object) {
  currentQuestion = question_object.GetComponent<QuestionBase>();
  // Each Init registers Reset once more, so a judge should be set up only once.
  currentQuestion->RegisterResetDelegate({this, &QuestionJudgeManager::Reset});
  questionTextView = FindByName(TEXT_AREA_NAME);
}

void QuestionJudgeManager::RemoveElement(Ref<QuestionElement> element) {
  const auto found = std::ranges::find(elements, element);
  // An element that is not in the list is ignored.
  if (found != elements.end()) elements.erase(found);
}

Ref<QuestionElement> QuestionJudgeManager::SetCollision(Ref<SceneObject> object, CollisionType type,
                                                        bool is_count, std::string my_attribute,
                                                        std::string target_attribute,
                                                        int required_count) {
  using enum QuestionElement::CompareType;
  const auto element = QuestionElement::Create(object, type, is_count, required_count);
  // One choice serves both sides: if the object's name equals my_attribute, the other object is
  // compared by name too, otherwise both by tag. It is made before my_attribute is moved away.
  const auto compare = object->Name() == my_attribute ? NAME : TAG;
  element->SetCompareAttribute(compare, std::move(my_attribute), std::move(target_attribute));
  // One counted element is enough to give the whole judge a count-down, and nothing here takes
  // that back when the element is removed.
  if (is_count) isShowClearCount = true;
  AddElement(element);
  return element;
}

Ref<QuestionElement> QuestionJudgeManager::SetCollisionClear_Check(CollisionType type,
                                                                   bool is_count,
                                                                   int required_count) {
  return SetCollision(RequireTagged(CLEAR_TARGET_TAG), type, is_count, CLEAR_TARGET_TAG,
                      CHECK_TARGET_TAG, required_count);
}

Ref<QuestionElement> QuestionJudgeManager::SetCollisionToField(CollisionType type,
                                                               std::string field_tag) {
  const auto element = SetCollision(RequireTagged(CHECK_TARGET_TAG), type, false, CHECK_TARGET_TAG,
                                    std::move(field_tag));
  // Added after SetCollision, because the Init inside it drops all on-clear listeners.
  element->AddOnClearAction([](SceneObject& wall) { ExtendUtil::SetColor(wall, CLEAR_MAGENTA); });
  return element;
}

Ref<QuestionElement> QuestionJudgeManager::SetCollisionToField(std::string field_tag) {
  return SetCollisionToField(CollisionType::COLLISION_ENTER, std::move(field_tag));
}

void QuestionJudgeManager::Update() {
  // A judge that the scene placed and nobody set up still serves the script beside it.
  if (!currentQuestion) {
    // With no question script on this object the judge does nothing, and looks again next frame.
    if (!GetComponent<QuestionBase>()) return;
    Init(Object());
  }

  const auto holds = [](const Ref<QuestionElement>& element) {
    return element && element->IsClear();
  };
  // all_of is true for an empty list, so without the first test a judge with no elements would
  // clear at once. An element that is gone counts as not holding.
  if (elements.empty() || !std::ranges::all_of(elements, holds)) {
    QuitCount();
    return;
  }
  // The animator is asked only after this judge has started a count, so an end state from before
  // cannot pass for a finished one.
  const bool has_counted_down = isCount && currentQuestion->IsCountFinish();
  if (isShowClearCount && !has_counted_down) {
    StartCount();
    return;
  }

  // The flag goes up before the listener runs, so the listener and the clear happen once although
  // the elements go on holding.
  if (std::exchange(isAreadyCleared, true)) return;
  World::Current().Guard(Object(), onGameClearListener);
  // With isPreventClear set, the listener above has still run; only the clear is held back.
  if (!isPreventClear) GameClear();
}

void QuestionJudgeManager::StartCount() {
  // Update calls this every frame while the elements hold, and isCount lets only the first call
  // through. QuitCount works the same way in reverse.
  if (!std::exchange(isCount, true)) currentQuestion->StartCount();
}

void QuestionJudgeManager::QuitCount() {
  if (std::exchange(isCount, false)) currentQuestion->QuitCount();
}

void QuestionJudgeManager::Reset() {
  // This lowers isCount, so the next attempt can start a count of its own.
  QuitCount();
  // A reset listener may change the list.
  for (const Ref<QuestionElement>& element : std::vector(elements)) {
    if (element) element->Reset();
  }
}

void QuestionJudgeManager::SetTextColor(Color color) {
  for (const Ref<SceneObject>& child : questionTextView->Children()) {
    // Only direct children are tinted, and those without a renderer are passed over.
    if (const auto renderer = child->GetComponent<Renderer>()) renderer->SetMaterialColor(color);
  }
}

void QuestionJudgeManager::SetTextPosition(Vec3 position) {
  questionTextView->SetPosition(position);
}
