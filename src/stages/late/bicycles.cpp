// Questions with bicycles: one that rides to the wall towing an unbroken chain, one whose first
// bump arms a weight that must touch every target, and four small ones that ride off at the wall.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

// The chain's links, pair by pair from the far end: each holds while its two halves overlap.
std::vector<ElementRow> ChainLinks() {
  std::vector<ElementRow> rows = {{.objects = Pick::Named("ChariCollider"),
                                   .undo_on_exit = true,
                                   .compare = {.mine = "", .target = FIELD_RIGHT_TAG}}};
  for (int link = 31; link >= 1; link -= 2) {
    const std::string own = Numbered("Collider_", link);
    rows.push_back({.objects = Pick::Named(own),
                    .event = TRIGGER_EXIT,
                    .undo_on_exit = true,
                    .compare = {CompareType::NAME, own, Numbered("Collider_", link - 1)},
                    .default_clear = true});
  }
  return rows;
}

// The chain's links pass through the bicycle, and hang loose behind it.
void LinksIgnoreTheBicycle(JudgeQuestion&) {
  const auto loosen = [](const Ref<SceneObject>& half) {
    const Ref<Collider> link = half->Parent()->GetComponent<Collider>();
    for (const char* part : {"TireCol0", "TireCol1", "chariAnimation"}) {
      Physics::IgnoreCollision(*link, *FindByName(part)->GetComponent<Collider>());
    }
    Rigidbody2DUtil::SetIsKinematic(link->Object().Parent()->GetComponent<Body>(), false);
  };
  for (int link = 31; link >= 1; link -= 2) {
    loosen(FindByName(Numbered("Collider_", link)));
    loosen(FindByName(Numbered("Collider_", link - 1)));
  }
}

void PaintRightWall(JudgeQuestion& question) {
  ExtendUtil::SetColor(FindWithTag(FIELD_RIGHT_TAG), question.m_Color);
}

// The weight cannot touch a target until the bicycle has bumped into something.
void TheBicycleArmsTheWeight(JudgeQuestion& question) {
  const Ref<Collider> weight = FindWithTag(CHECK_TARGET_TAG)->GetComponent<Collider>();
  weight->SetEnabled(false);
  FindByName("chariAnimation")
      ->AddComponent<EventTarget>()
      ->AddOnHitAction(
          EventTarget::CollisionAction([weight](const Collision&) { weight->SetEnabled(true); }));
  question.RegisterResetDelegate({&question, [weight] { weight->SetEnabled(false); }});
}

// A small bicycle as a whole, with all its parts, on or off the field.
void SetChariActive(const Ref<SceneObject>& bicycle, bool active) {
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(bicycle)) {
    collider->SetEnabled(active);
  }
  for (const auto& sprite : ExtendUtil::GetComponentList<SpriteRenderer>(bicycle)) {
    sprite->SetEnabled(active);
  }
  for (const auto& body : ExtendUtil::GetComponentList<Body>(bicycle)) {
    Rigidbody2DUtil::SetIsKinematic(body, !active);
  }
}

// A small bicycle that reaches the wall rides off the field; the wall's element goes when the
// question does, for the wall stays.
void SmallBicyclesRideOff(JudgeQuestion& question) {
  const Ref<QuestionElement> at_wall = question.Elements().front();
  at_wall->AddOnHitAction(EventTarget::TriggerAction([](Collider& other) {
    if (other.HasTag(CHECK_TARGET_TAG)) SetChariActive(other.Object().Parent()->Parent(), false);
  }));
  question.RegisterResetDelegate({&question, [] {
                                    for (int i = 0; i < 4; ++i) {
                                      SetChariActive(FindByName(Numbered("ChariObjectSmall", i)),
                                                     true);
                                    }
                                  }});
  question.RegisterReleaseDelegate({&question, [at_wall] {
                                      if (at_wall) at_wall->Destroy();
                                    }});
}

}  // namespace

void AddBicycleQuestions(Registry& registry) {
  AddJudgeRows(registry, {
                             {.question = 607,
                              .elements = ChainLinks(),
                              .extras = {LinksIgnoreTheBicycle},
                              .on_judge_clear = PaintRightWall},
                             {.question = 613,
                              .elements = {{.objects = Goals(), .reactions = {Hide(It())}}},
                              .extras = {TheBicycleArmsTheWeight, RopeOn(Target())}},
                             {.question = 620,
                              .early = {StandStill(QUEST_ITEM_TAG)},
                              .elements = {{.objects = Pick::First(FIELD_RIGHT_TAG),
                                            .required = 4,
                                            .compare = {.mine = ""}}},
                              .extras = {SmallBicyclesRideOff}},
                         });
}
