// The ball must reach its goal without touching the floor (868). Its first touch of the floor
// blows the shelves apart: every body flies off with a random push and a spin, the item stops
// being passed through, the floor turns red and the attempt is spoilt until a retry, which puts the
// two shelf groups back. At the clear the first group turns magenta.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr Color RED = {1, 0, 0, 1};
constexpr int SHELF_GROUPS = 2;
constexpr int MOST_SIDEWAYS_PUSH = 99;
constexpr float UPWARD_PUSH = 20;
constexpr float SPIN = 100;

// A group of shelves as it stood at the start. Only its place is kept: it comes back unturned.
struct ShelfGroup {
  explicit ShelfGroup(Ref<SceneObject> group)
      : object(group), body(group->GetComponent<Body>()), start(group->Position().XY()) {
    for (const Ref<SceneObject> child : group->Children()) {
      if (const auto sprite = child->GetComponent<SpriteRenderer>()) sprites.push_back(sprite);
    }
  }

  void Paint(Color color) const {
    for (const auto& sprite : sprites) sprite->SetColor(color);
  }

  void PutBack() const {
    Rigidbody2DUtil::SetIsKinematic(body, true);
    object->SetPosition({start.x, start.y, 0});
    object->SetAngle(0);
  }

  Ref<SceneObject> object;
  Ref<Body> body;
  Vec2 start;
  std::vector<Ref<SpriteRenderer>> sprites;
};

void Explode() {
  for (const Ref<SceneObject> part : FindAllWithTag(QUEST_ROOT_TAG)) {
    const Ref<Body> body = part->GetComponent<Body>();
    Rigidbody2DUtil::SetIsKinematic(body, false);
    body->AddForce({static_cast<float>(Random::Range(0, MOST_SIDEWAYS_PUSH + 1)), UPWARD_PUSH});
    body->AddTorque(SPIN);
  }
  FindWithTag(QUEST_ITEM_TAG)->GetComponent<Collider>()->SetTrigger(false);
}

void ShelvesExplodeAtTheFloor(JudgeQuestion& question) {
  const Ref<QuestionElement> untouched = question.Elements().front();
  auto groups = std::make_shared<std::vector<ShelfGroup>>();
  for (int i = 0; i < SHELF_GROUPS; ++i)
    groups->emplace_back(FindByName(Numbered("Shelf_grp_", i)));

  question.Judge().RegisterOnGameClearDelegate(
      {&question, [groups] { groups->front().Paint(CLEAR_MAGENTA); }});
  FindByName("Ball_0")->AddComponent<EventTarget>()->AddOnHitAction(EventTarget::CollisionAction(
      {untouched.Get(), [untouched](const Collision& collision) {
         if (!collision.OtherObject().HasTag(FIELD_BOTTOM_TAG) || !untouched->IsClear()) return;
         Explode();
         untouched->SetClear(false);
         ExtendUtil::SetColor(FindWithTag(FIELD_BOTTOM_TAG), RED);
       }}));
  question.RegisterResetDelegate(
      {&question, [groups] {
         const Ref<SceneObject> item = FindWithTag(QUEST_ITEM_TAG);
         item->GetComponent<Collider>()->SetTrigger(true);
         Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(item), true);
         ExtendUtil::SetColor(FindWithTag(FIELD_BOTTOM_TAG), Color::White());
         for (const ShelfGroup& group : *groups) group.PutBack();
       }});
}

}  // namespace

void AddExplodingShelvesQuestion(Registry& registry) {
  AddJudgeRows(registry,
               {{.question = 868,
                 .elements = {{.objects = StageRoot(), .default_clear = true, .no_contacts = true},
                              {.objects = Pick::Named("Goal_0"),
                               .undo_on_exit = true,
                               .compare = {.mine = "", .target_tag_of = "Ball_0"}}},
                 .count_down = COUNT_DOWN,
                 .extras = {ShelvesExplodeAtTheFloor}}});
}
