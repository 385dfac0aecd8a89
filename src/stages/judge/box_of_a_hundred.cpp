// A hundred pieces must go into the box. Each one that does is frozen out of sight and counted on
// the box's display; pieces that fall past it, into the tray, are counted on a second display for
// the player's information alone.
#include <fmt/format.h>

#include "engine/graphics/renderer.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr int PIECES = 100;

struct Display {
  int count = 0;
  Ref<TextRenderer> text;

  void Show() const { text->SetText(fmt::format("{:03d}", count)); }
  void Add() {
    ++count;
    Show();
  }
  void Clear() {
    count = 0;
    Show();
  }
};

void CountersBesideTheBox(JudgeQuestion& question) {
  const auto boxed = std::make_shared<Display>(
      Display{.text = FindWithTag(LEFT_CLEAR_TARGET_TAG)->GetComponent<TextRenderer>()});
  const auto passed = std::make_shared<Display>(
      Display{.text = FindWithTag(RIGHT_CLEAR_TARGET_TAG)->GetComponent<TextRenderer>()});
  const auto gone = std::make_shared<Objects>();

  question.Elements().back()->AddOnHitAction(
      EventTarget::TriggerAction([boxed, gone](Collider& other) {
        if (!other.HasTag(CHECK_TARGET_TAG)) return;
        Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(other.Object()), true);
        ShowSpriteAndCollider(other.Object(), false);
        gone->push_back(other.Object());
        boxed->Add();
      }));
  FindWithTag(QUEST_ITEM_TAG)
      ->AddComponent<EventTarget>()
      ->AddOnHitAction(EventTarget::TriggerAction([passed](Collider& other) {
        if (other.HasTag(CHECK_TARGET_TAG)) passed->Add();
      }));

  // The boxed pieces come back too, where the retry has put them, or a hundred could no longer be
  // reached.
  question.RegisterResetDelegate({&question, [boxed, passed, gone] {
                                    boxed->Clear();
                                    passed->Clear();
                                    for (const Ref<SceneObject> piece : *gone) {
                                      if (!piece) continue;
                                      ShowSpriteAndCollider(*piece, true);
                                      Rigidbody2DUtil::SetIsKinematic(
                                          ExtendUtil::GetRigidbody(*piece), false);
                                    }
                                    gone->clear();
                                  }});
}

}  // namespace

void AddBoxOfAHundredQuestion(Registry& registry) {
  AddJudgeRows(registry, {{.question = 397,
                           .elements = {{.objects = Goal(), .required = PIECES}},
                           .extras = {CountersBesideTheBox}}});
}
