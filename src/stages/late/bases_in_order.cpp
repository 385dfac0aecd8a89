// A run round the bases (1012): the runner, tagged "check_target", must touch "base0" to "base3"
// in that order. A base touched in turn turns magenta, and the fourth clears the question at once;
// a touch out of turn counts for nothing. A retry whitens the bases and starts the run over.
#include <array>

#include "engine/graphics/renderer.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr int HOME_BASE_NUM = 4;
constexpr Color CLEAR_BASE_COLOUR = {1, 0, 1, 1};

Pick Bases() {
  Pick bases;
  for (int base = 0; base < HOME_BASE_NUM; ++base)
    bases = bases + Pick::Named(Numbered("base", base));
  return bases;
}

// Every sprite on the base and below it.
void ChangeColor(SceneObject& object, Color color) {
  for (const Ref<SpriteRenderer>& sprite : object.GetComponents<SpriteRenderer>()) {
    sprite->SetColor(color);
  }
  for (const Ref<SceneObject>& child : object.Children()) ChangeColor(*child, color);
}

class BasesInOrder : public JudgeQuestion {
 public:
  BasesInOrder()
      : JudgeQuestion(
            {.question = 1012,
             .elements = {{.objects = Bases(), .undo_on_exit = true, .compare = {.mine = ""}}},
             .extras = {[](JudgeQuestion& q) { static_cast<BasesInOrder&>(q).RunInOrder(); }}}) {}

 private:
  void RunInOrder() {
    for (int base = 0; base < HOME_BASE_NUM; ++base) {
      Elements()[base]->AddOnHitAction(EventTarget::TriggerAction(
          {this, [this, base](Collider& other) { OnTouch(base, other); }}));
    }
    RegisterResetDelegate({this, [this] {
                             m_CountBaseNum = 0;
                             for (int base = 0; base < HOME_BASE_NUM; ++base) {
                               ChangeHomeBaseColor(base, Color::White());
                             }
                             m_HitState.fill(false);
                           }});
  }

  bool IsHitPreBaseNum(int base) const { return base == 0 || m_HitState[base - 1]; }

  void OnTouch(int base, Collider& other) {
    if (m_HitState[base] || !other.HasTag(CHECK_TARGET_TAG) || !IsHitPreBaseNum(base)) return;
    m_HitState[base] = true;
    Elements()[base]->SetClear(true);
    ChangeHomeBaseColor(base, CLEAR_BASE_COLOUR);
    if (++m_CountBaseNum >= HOME_BASE_NUM) Judge().GameClear();
  }

  static void ChangeHomeBaseColor(int base, Color color) {
    ChangeColor(*FindByName(Numbered("base", base)), color);
  }

  std::array<bool, HOME_BASE_NUM> m_HitState{};
  int m_CountBaseNum = 0;
};

}  // namespace

void AddBasesInOrderQuestion(Registry& registry) { registry.Add<BasesInOrder>("Question1012"); }
