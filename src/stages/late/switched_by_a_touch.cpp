// Parts of a scene that a touch switches off, and a retry on again. A part switched off keeps its
// object: only its sprites and colliders go.
//   1043  a falling hammer that hits the hero flattens him, and spoils the clear;
//   1045  logs that reach the check area vanish (strokes bounce);
//   1155  the field's walls fall away once a target has left the trigger.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

struct Parts {
  std::vector<Ref<SpriteRenderer>> sprites;
  std::vector<Ref<Collider>> colliders;

  // Everything on and below the objects, in their order.
  static Parts Of(std::initializer_list<const char*> names) {
    Parts parts;
    for (const char* name : names) {
      const Ref<SceneObject> object = FindByName(name);
      for (const auto& sprite : ExtendUtil::GetComponentList<SpriteRenderer>(object)) {
        parts.sprites.push_back(sprite);
      }
      for (const auto& collider : ExtendUtil::GetComponentList<Collider>(object)) {
        parts.colliders.push_back(collider);
      }
    }
    return parts;
  }

  void SetActive(bool active) const {
    for (const Ref<SpriteRenderer>& sprite : sprites) sprite->SetEnabled(active);
    for (const Ref<Collider>& collider : colliders) collider->SetEnabled(active);
  }
};

// The hammer's element holds from the start; a falling hammer that hits the target takes it away
// and swaps the hero for his flattened picture.
void TheHammerMustNotFlattenTheHero(JudgeQuestion& question, QuestionElement& element) {
  const Ref<SceneObject> hammer = element.Object();
  const Parts whole = Parts::Of({"Hero_Body", "Tire_Left", "Tire_Right"});
  const Parts pressed = Parts::Of({"Pressed"});
  element.AddOnHitAction(
      EventTarget::TriggerAction({&element, [&element, hammer, whole, pressed](Collider& other) {
                                    if (!other.HasTag(CHECK_TARGET_TAG)) return;
                                    if (ExtendUtil::GetRigidbody(hammer)->Velocity().y >= 0) return;
                                    element.SetClear(false);
                                    whole.SetActive(false);
                                    pressed.SetActive(true);
                                  }}));
  question.RegisterResetDelegate({&element, [whole, pressed] {
                                    whole.SetActive(true);
                                    pressed.SetActive(false);
                                  }});
}

class SwallowedLogs : public QuestionBase {
 private:
  void Start() override {
    QuestionBase::Start();
    PhysicsDrawManagerScript::Instance()->SetBouncinessMode(true);
    FindWithTag(CHECK_AREA_TAG)
        ->GetComponent<EventTarget>()
        ->AddOnHitAction(EventTarget::TriggerAction({this, &SwallowedLogs::OnEnter}));
    RegisterResetDelegate({this, &SwallowedLogs::BringBack});
  }

  // Hidden and stopped at once; it stops colliding a frame later.
  void OnEnter(Collider& other) {
    if (!other.HasTag(QUEST_ITEM_TAG)) return;
    SceneObject& log = other.Object();
    m_Logs.push_back(log);
    StartRoutine(RequestEnableOff(log.GetComponent<Collider>()));
    if (const auto sprite = log.GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(log), true);
  }

  static Routine RequestEnableOff(Ref<Collider> collider) {
    co_await NextFrame();
    collider->SetEnabled(false);
  }

  // A log comes back held still, as it was swallowed.
  void BringBack() {
    StopAllRoutines();
    for (const Ref<SceneObject>& log : m_Logs) {
      if (!log) continue;
      if (const auto collider = log->GetComponent<Collider>()) collider->SetEnabled(true);
      if (const auto sprite = log->GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
      Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(log), true);
    }
    m_Logs.clear();
  }

  std::vector<Ref<SceneObject>> m_Logs;
};

class FallingWalls : public QuestionBase {
 private:
  void Start() override {
    QuestionBase::Start();
    m_IsBroken = false;
    const Ref<EventTarget> hub = FindWithTag(QUEST_ITEM_TAG)->GetComponent<EventTarget>();
    m_FieldLeft = FindWithTag(FIELD_LEFT_TAG);
    m_FieldRight = FindWithTag(FIELD_RIGHT_TAG);
    m_FieldBottom = FindWithTag(FIELD_BOTTOM_TAG);
    hub->AddOnHitAction(EventTarget::TriggerAction({this, [](Collider&) {}}),
                        EventTarget::TriggerAction({this, &FallingWalls::OnLeave}));
    RegisterResetDelegate({this, [this] {
                             m_IsBroken = false;
                             SetWalls(true);
                           }});
  }

  // The walls outlive the question, so they are never left down.
  void OnDisable() override { SetWalls(true); }

  void OnLeave(Collider& other) {
    if (!other.HasTag(CHECK_TARGET_TAG) || m_IsBroken) return;
    m_IsBroken = true;
    SetWalls(false);
  }

  void SetWalls(bool up) const {
    for (const Ref<SceneObject>& wall : {m_FieldBottom, m_FieldLeft, m_FieldRight}) {
      SetFieldState(wall, up);
    }
  }

  static void SetFieldState(const Ref<SceneObject>& wall, bool enabled) {
    if (!wall) return;
    if (const auto sprite = wall->GetComponent<SpriteRenderer>()) sprite->SetEnabled(enabled);
    if (const auto collider = wall->GetComponent<Collider>()) collider->SetEnabled(enabled);
  }

  Ref<SceneObject> m_FieldLeft;
  Ref<SceneObject> m_FieldRight;
  Ref<SceneObject> m_FieldBottom;
  bool m_IsBroken = false;
};

}  // namespace

void AddSwitchedByATouchQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {{.question = 1043,
        .judge = JudgeSource::Scene,
        .elements = {
            {.objects = Item(), .default_clear = true, .rule = TheHammerMustNotFlattenTheHero}}}});
  registry.Add<SwallowedLogs>("Question1045");
  registry.Add<FallingWalls>("Question1155");
}
