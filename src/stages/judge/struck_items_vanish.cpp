// Every item must be struck, and no target: both are held still in yellow until a stroke sets them
// free, and whatever a stroke strikes vanishes on the third frame after the blow.
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

using enum CollisionType;

constexpr int IDLE = -1;
constexpr int FRAMES_BEFORE_VANISHING = 2;

// Counts down its element's updates, then runs what it was armed with.
struct PendingVanish {
  int countdown = IDLE;
  Action<> pending;

  void Update() {
    if (countdown == IDLE) return;
    if (countdown > 0) {
      --countdown;
      return;
    }
    if (pending) pending();
    countdown = IDLE;
  }
};

void StruckThingsVanish(JudgeQuestion& question) {
  for (const Ref<QuestionElement>& element : question.Elements()) {
    const auto vanish = std::make_shared<PendingVanish>();
    const Ref<SceneObject> it = element->Object();
    element->AddOnUpdateDelegate({element.Get(), [vanish](int) { vanish->Update(); }});
    element->AddOnClearAction({element.Get(), [vanish, it](SceneObject&) {
                                 vanish->pending = [it] { ShowSpriteAndCollider(*it, false); };
                                 vanish->countdown = FRAMES_BEFORE_VANISHING;
                               }});
    element->AddOnResetAction({element.Get(), [it](int) { ShowSpriteAndCollider(*it, true); }});
    element->AddOnResetAction({element.Get(), [vanish](int) {
                                 vanish->countdown = IDLE;
                                 vanish->pending = {};
                               }});
  }
}

ElementRow StruckByAStroke(Pick objects, const char* tag, bool default_clear) {
  return {.objects = std::move(objects),
          .event = COLLISION_ENTER,
          .compare = {CompareType::TAG, tag, UNTAGGED_TAG},
          .default_clear = default_clear};
}

}  // namespace

void AddStruckItemsVanishQuestion(Registry& registry) {
  AddJudgeRows(registry, {{.question = 472,
                           .early = {StandStill(QUEST_ITEM_TAG), StandStill(CHECK_TARGET_TAG)},
                           .elements = {StruckByAStroke(Items(), QUEST_ITEM_TAG, false),
                                        StruckByAStroke(Targets(), CHECK_TARGET_TAG, true)},
                           .extras = {StruckThingsVanish}}});
}
