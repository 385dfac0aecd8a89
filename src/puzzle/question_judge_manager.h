// Clears its question, once, when all its elements hold at the same time; if the question asks for
// it, only after they have kept holding through the count-down. With no elements it never clears.
#pragma once

#include <string>
#include <vector>

#include "puzzle/question_base.h"
#include "puzzle/question_element.h"

class QuestionJudgeManager : public Component {
 public:
  using CollisionType = EventTarget::CollisionType;

  // Adds one more judge to the question on show.
  static Ref<QuestionJudgeManager> Create();
  // The first judge of the question on show; empty when there is none.
  static Ref<QuestionJudgeManager> Current();

  // Binds the judge to the script on that object and joins its reset actions.
  void Init(SceneObject& question_object);

  void AddElement(Ref<QuestionElement> element) { elements.push_back(element); }
  void RemoveElement(Ref<QuestionElement> element);
  void ClearQuestionElement() { elements.clear(); }

  // Adds an element to the object and to this judge. The attributes are names if `my_attribute` is
  // the object's name, else tags. `is_count` asks for the count-down, and so lets the opposite
  // contact undo the element.
  Ref<QuestionElement> SetCollision(Ref<SceneObject> object, CollisionType type, bool is_count,
                                    std::string my_attribute, std::string target_attribute,
                                    int required_count = 1);
  // The first "clear_target" waits for "check_target" objects.
  Ref<QuestionElement> SetCollisionClear_Check(CollisionType type, bool is_count,
                                               int required_count = 1);
  // The first "check_target" must meet that wall, which then turns magenta.
  Ref<QuestionElement> SetCollisionToField(CollisionType type, std::string field_tag);
  Ref<QuestionElement> SetCollisionToField(std::string field_tag);

  // Replaces the one listener, which is called just before the question is marked as cleared.
  void RegisterOnGameClearDelegate(Action<> listener) { onGameClearListener = std::move(listener); }
  // Leaves it to the listener to call GameClear, as after an effect.
  void PreventGameClear() { isPreventClear = true; }
  void GameClear() { currentQuestion->GameClear(); }

  void SetClearCount(bool show) { isShowClearCount = show; }
  void StartCount();
  void QuitCount();
  void Reset();

  // Of the header.
  void SetTextColor(Color color);
  void SetTextPosition(Vec3 position);

  Ref<QuestionBase> currentQuestion;
  std::vector<Ref<QuestionElement>> elements;
  Action<> onGameClearListener;
  bool isShowClearCount = false;

 private:
  void Update() override;

  Ref<SceneObject> questionTextView;
  bool isCount = false;  // the count-down is running
  bool isPreventClear = false;
  bool isAreadyCleared = false;
};
