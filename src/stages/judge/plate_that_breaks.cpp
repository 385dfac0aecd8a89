// The plate must come to rest on the floor whole. Landing too fast, or being struck hard, breaks it
// into its parts, which fly apart on bodies of their own; a retry puts it together again.
#include <map>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr char BACKGROUND_NAME[] = "parts_osara_bg";
constexpr float BREAKING_SPEED = 5;  // of the plate, along either axis
constexpr float STRIKING_SPEED = 3;  // of what strikes it
constexpr float PART_MASS = 5;

// Each axis is tested on its own, not the length of the vector: against a speed of 5, (4, 4) is
// not fast although it is about 5.7 long, while (0, -5) is.
bool FastAlongAnAxis(Vec2 velocity, float speed) {
  return std::abs(velocity.x) >= speed || std::abs(velocity.y) >= speed;
}

// The trigger actions and reset delegates share one of these through a shared_ptr. The position,
// mass and part positions are recorded once at setup, and a reset returns to them.
struct Plate {
  Ref<SceneObject> plate;
  Ref<SceneObject> root;  // the object of its body
  Ref<Body> body;
  Vec3 position;
  float mass = 0;
  bool broken = false;
  Ref<QuestionElement> element;
  Ref<SpriteRenderer> background;
  std::map<std::string, Vec3> part_positions;

  bool BreaksOn(SceneObject& other) const {
    // The plate's own speed is enough, whatever it touches; the other object's body matters only
    // when the plate is slow.
    if (body && FastAlongAnAxis(body->Velocity(), BREAKING_SPEED)) return true;
    const Ref<Body> striker = ExtendUtil::GetRigidbody(other);
    if (!striker) return false;
    const float mass = striker->Mass();
    const Vec2 velocity = striker->Velocity();
    // For a positive mass this comes down to speed along an axis: with mass 2, a speed of 3 gives
    // 6 >= 6 and breaks the plate, while 2.9 gives 5.8 and does not.
    return mass * std::abs(velocity.x) >= mass * STRIKING_SPEED ||
           mass * std::abs(velocity.y) >= mass * STRIKING_SPEED;
  }

  // The plate's body goes at the end of the frame; each part with a collider flies off on its own.
  void Break() {
    broken = true;
    background->SetEnabled(false);
    if (body) body->Destroy();
    for (const Ref<SceneObject> part : plate->Children()) {
      // Children without a collider stay where they are and get no body.
      if (!part->GetComponent<Collider>()) continue;
      const auto own = part->AddComponent<Body>();
      own->SetMass(PART_MASS);
      // One signed value serves both axes, so the push lies along one diagonal: 700 becomes (700,
      // 700) or (-700, -700).
      float push = Random::Range(500.0f, 1000.0f);
      if (Random::Range(0, 2) == 0) push = -push;
      own->AddForce({push, push});
    }
    // Withdraws a clear that an earlier, gentle landing may have set.
    element->SetClear(false);
  }

  void PutBack() {
    background->SetEnabled(true);
    plate->SetPosition(position);
    plate->SetLocalAngle(0);
    // After a break the body is gone, so a new one is made with the recorded mass and stored in
    // `body`, where BreaksOn reads it. An unbroken plate keeps its body and only has its motion
    // stopped.
    if (!root->GetComponent<Body>()) {
      body = root->AddComponent<Body>();
      body->SetMass(mass);
    } else {
      body->SetVelocity({0, 0});
      body->SetAngularVelocity(0);
      body->Sleep();
      Rigidbody2DUtil::SetIsKinematic(body, false);
    }
    broken = false;
  }
};

void PlateThatBreaks(JudgeQuestion& question) {
  const auto state = std::make_shared<Plate>();
  Plate& p = *state;
  p.plate = FindWithTag(CHECK_TARGET_TAG);
  p.body = ExtendUtil::GetRigidbody(p.plate);
  p.root = p.body->Object();
  p.position = p.plate->Position();
  p.mass = p.body->Mass();
  p.element = QuestionElement::Create(p.plate);
  // The actions added below decide when this element clears.
  p.element->AllDeleteColliderEvents();
  p.background = p.plate->FindChild(BACKGROUND_NAME)->GetComponent<SpriteRenderer>();

  p.element->AddOnHitAction(
      EventTarget::TriggerAction({p.element.Get(),
                                  [state](Collider& collider) {
                                    SceneObject& other = collider.Object();
                                    // Objects with QUEST_ITEM_TAG do not break the plate, however
                                    // fast the contact.
                                    if (!other.HasTag(QUEST_ITEM_TAG) && !state->broken &&
                                        state->BreaksOn(other)) {
                                      state->Break();
                                    }
                                    // This must follow the breaking test: a plate landing at (0,
                                    // -6) is already marked broken here and so does not count as
                                    // cleared.
                                    if (other.HasTag(FIELD_BOTTOM_TAG) && !state->broken) {
                                      state->element->SetClear(true);
                                    }
                                  }}),
      EventTarget::TriggerAction({p.element.Get(), [state](Collider& collider) {
                                    // A plate that leaves the floor loses its clear and has to
                                    // land again.
                                    if (collider.Object().HasTag(FIELD_BOTTOM_TAG) &&
                                        state->element->IsClear()) {
                                      state->element->SetClear(false);
                                    }
                                  }}));
  question.Judge().AddElement(p.element);

  for (const Ref<SceneObject> part : p.plate->Children()) {
    // Positions are keyed by name, so the parts need distinct names; two alike would both return
    // to the place recorded last.
    p.part_positions[part->Name()] = part->LocalPosition();
    question.RegisterResetDelegate({p.element.Get(), [state, part] {
                                      if (const auto own = part->GetComponent<Body>()) {
                                        own->Destroy();
                                      }
                                      // The values are local to the plate, so they hold whether
                                      // the plate itself is put back before or after its parts.
                                      part->SetLocalPosition(state->part_positions[part->Name()]);
                                      part->SetLocalAngle(0);
                                    }});
  }
  question.RegisterResetDelegate({p.element.Get(), [state] { state->PutBack(); }});
}

}  // namespace

void AddPlateThatBreaksQuestion(Registry& registry) {
  // The row lists no elements, because PlateThatBreaks creates the plate's element and adds it to
  // the judge itself.
  AddJudgeRows(registry,
               {{.question = 451, .count_down = COUNT_DOWN, .extras = {PlateThatBreaks}}});
}
