/*
 * Examines one scene object for mistakes in a question's setup. Four small checkers look at its
 * collider layer, blue colouring, judged target and body tag, and each returns its problems as a
 * list. DetectAll joins the lists in a fixed order, and Run logs them and reduces them to whether
 * there was an error. The checks look at the object alone, except that a judged target is searched
 * for by tag or name.
 */
#include "devtools/question_object_checker.h"

#include <fmt/format.h>

#include "engine/graphics/renderer.h"
#include "framework/debug.h"
#include "framework/extend_util.h"
#include "puzzle/scene_judge.h"

namespace {

// The scaled field keeps strokes off its own layer instead, and its solid things are there.
bool BlocksDrawing(const SceneObject& object) {
  return object.GetLayer() == QUESTION_LAYER || object.GetLayer() == SCALABLE_QUESTION_LAYER;
}

// A trigger that blocks drawing must be blue so that the player can see it, while a solid collider
// must be on a blocking layer.
class CollisionLayerChecker : public QuestionObjectChecker {
  std::vector<Illegal> DetectProblem(SceneObject& object) const override {
    const Ref<Collider> collider = object.GetComponent<Collider>();
    if (!collider) return {};
    if (collider->IsTrigger() && BlocksDrawing(object) && !IsBlueArea(*collider)) {
      return {{object, Status::Warning, "オブジェクトが描けないisTriggerなコライダーがあります."}};
    }
    if (!collider->IsTrigger() && !BlocksDrawing(object)) {
      return {{object, Status::Error, "QuestionLayerが設定されていないコリジョンが存在します."}};
    }
    return {};
  }
};

// The reverse of the trigger check above: a blue area that does not block drawing misleads the
// player.
class BlueAreaChecker : public QuestionObjectChecker {
  std::vector<Illegal> DetectProblem(SceneObject& object) const override {
    const Ref<Collider> collider = object.GetComponent<Collider>();
    if (!collider || !IsBlueArea(*collider) || BlocksDrawing(object)) return {};
    return {{object, Status::Warning, "オブジェクトが描ける青いエリアがあります."}};
  }
};

class QuestionElementChecker : public QuestionObjectChecker {
  std::vector<Illegal> DetectProblem(SceneObject& object) const override {
    const auto element = object.GetComponent<QuestionElementObject>();
    // A target that is set directly needs no search.
    if (!element || element->target) return {};
    const bool by_tag = element->compareAttribute == QuestionElement::CompareType::TAG;
    if (by_tag ? FindWithTag(element->targetAttribute) : FindByName(element->targetAttribute))
      return {};
    return {{object, Status::Error, "QuestionElementに設定されている判定対象が見つかりません."}};
  }
};

class RigidbodySettingChecker : public QuestionObjectChecker {
  std::vector<Illegal> DetectProblem(SceneObject& object) const override {
    const Ref<Body> body = ExtendUtil::GetRigidbody(object);
    // The tag is looked for on the body that was found, which need not be on the object passed in.
    if (!body || body->HasTag(QUEST_ROOT_TAG)) return {};
    return {{object, Status::Error, "question_rootタグが設定されていないRigidbodyが存在します."}};
  }
};

}  // namespace

std::string QuestionObjectChecker::Illegal::GetFormat() const {
  // Both tables are indexed by the value of Status, so their order must follow the enum.
  constexpr const char* COLORS[] = {"white", "yellow", "red"};
  constexpr const char* NAMES[] = {"None", "Warning", "Error"};
  const int index = static_cast<int>(status);
  // The placeholders are joined on after formatting, or they would be filled too early. An error
  // gives "<color=red>[Error]{0}@{1}</color>".
  return fmt::format("<color={}>[{}]", COLORS[index], NAMES[index]) + "{0}@{1}</color>";
}

std::string QuestionObjectChecker::Illegal::GetLogMessage() const {
  // The format is built at run time, so it needs fmt::runtime. Braces in the message do no harm,
  // as it is an argument.
  return fmt::format(fmt::runtime(GetFormat()), message, sceneObject->Name());
}

std::vector<QuestionObjectChecker::Illegal> QuestionObjectChecker::DetectAll(SceneObject& object) {
  std::vector<Illegal> problems;
  // Taken as the base type, where DetectProblem is public; the checkers override it privately.
  const auto run = [&](const QuestionObjectChecker& checker) {
    for (Illegal& problem : checker.DetectProblem(object)) problems.push_back(std::move(problem));
  };
  run(CollisionLayerChecker());
  run(BlueAreaChecker());
  run(QuestionElementChecker());
  run(RigidbodySettingChecker());
  return problems;
}

bool QuestionObjectChecker::Run(SceneObject& object) {
  bool has_error = false;
  for (const Illegal& problem : DetectAll(object)) {
    Debug::Log(problem.GetLogMessage());
    // Warnings are logged but do not change the result.
    has_error |= problem.GetStatus() == Status::Error;
  }
  return has_error;
}

bool QuestionObjectChecker::IsBlueArea(const Collider& collider) {
  const Ref<SpriteRenderer> sprite = collider.GetComponent<SpriteRenderer>();
  if (!sprite || !collider.IsTrigger()) return false;
  // Compares whole bytes, so a stored green of 0.1725, which is 43.99 of 255, still counts as 44.
  const auto byte = [](float channel) { return static_cast<int>(std::nearbyint(channel * 255)); };
  const Color color = sprite->GetColor().Clamped();
  return byte(color.r) == 0 && byte(color.g) == 44 && byte(color.b) == 82 && byte(color.a) == 255;
}
