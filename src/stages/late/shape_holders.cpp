// A box of four shaped pieces, each on a holder of its own (1010). A piece rests only on its own
// holder and passes through the box's back and the other holders; when a piece leaves the area
// "CheckClear" its holder goes. The question clears, after the count-down, once four different
// pieces are out and none has come back.
#include <array>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

class ShapeHolders : public JudgeQuestion {
 public:
  ShapeHolders()
      : JudgeQuestion(
            {.question = 1010,
             .early = {[](JudgeQuestion& q) { static_cast<ShapeHolders&>(q).Arrange(); }},
             .elements = {{.objects = Pick::Named("CheckClear"),
                           .event = TRIGGER_EXIT,
                           .undo_on_exit = true,
                           .required = 4,
                           .compare = {.mine = ""}}},
             .count_down = COUNT_DOWN,
             .extras = {[](JudgeQuestion& q) { static_cast<ShapeHolders&>(q).WatchTheArea(); }}}) {}

 private:
  // The holders, and the word in a piece's name that picks each.
  enum Shape { SQUARE, STAR, TRIANGLE, CIRCLE };
  static constexpr std::array<const char*, 4> HOLDER_NAMES = {"SqrHolder", "StarHolder",
                                                              "TriHolder", "CirHolder"};
  static constexpr std::array<const char*, 4> PIECE_WORDS = {"Square", "star", "triangle",
                                                             "circle"};

  static Ref<Collider> ColliderOf(std::string_view name) {
    return FindByName(name)->GetComponent<Collider>();
  }

  static void IgnoreCollisions(Collider& target, const std::vector<Ref<Collider>>& ignores,
                               bool flag) {
    for (const Ref<Collider>& other : ignores) Physics::IgnoreCollision(target, *other, flag);
  }

  // Each piece meets only its own holder among the box's parts; strokes meet them all.
  void Arrange() {
    const Ref<Collider> front = ColliderOf("parts_orvane_boxfront_4");
    const Ref<Collider> back = ColliderOf("parts_orvane_boxBack_minus1");
    const std::array<Ref<Collider>, 4> pieces = {
        ColliderOf("parts_orvane_roundSquare"), ColliderOf("parts_orvane_star"),
        ColliderOf("parts_orvane_triangle"), ColliderOf("parts_orvane_circle")};
    for (int shape = SQUARE; shape <= CIRCLE; ++shape)
      m_Holders[shape] = ColliderOf(HOLDER_NAMES[shape]);

    std::vector<Ref<Collider>> listed = {back};
    for (const Ref<Collider>& piece : pieces) listed.push_back(piece);
    for (const Ref<Collider>& holder : m_Holders) listed.push_back(holder);

    IgnoreCollisions(*back, listed, true);
    for (const Ref<Collider>& holder : m_Holders) Physics::IgnoreCollision(*front, *holder);
    for (const Shape shape : {SQUARE, STAR, CIRCLE, TRIANGLE}) {
      IgnoreCollisions(*pieces[shape], listed, true);
      Physics::IgnoreCollision(*pieces[shape], *m_Holders[shape], false);
    }
    for (const Ref<Collider>& collider : listed) collider->SetEnabled(true);
  }

  void WatchTheArea() {
    Elements().front()->AddOnHitAction(EventTarget::TriggerAction({this, [](Collider&) {}}),
                                       EventTarget::TriggerAction({this, &ShapeHolders::OnLeave}));
    RegisterResetDelegate({this, [this] {
                             for (const Ref<Collider>& holder : m_Holders) holder->SetEnabled(true);
                           }});
  }

  void OnLeave(Collider& other) {
    if (other.HasTag(CHECK_TARGET_TAG)) HideHolder(other.Object().Name());
  }

  // The first word found, in this order, picks the holder.
  void HideHolder(const std::string& name) {
    for (int shape = SQUARE; shape <= CIRCLE; ++shape) {
      if (name.find(PIECE_WORDS[shape]) != std::string::npos) {
        m_Holders[shape]->SetEnabled(false);
        return;
      }
    }
  }

  std::array<Ref<Collider>, 4> m_Holders;
};

}  // namespace

void AddShapeHolderQuestion(Registry& registry) { registry.Add<ShapeHolders>("Question1010"); }
