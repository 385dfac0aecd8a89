// Questions cleared when the targets are gathered in one trigger area, "ClearArea". In 809 each
// target that arrives flies to the area's middle, and the question clears when a flight ends after
// the last has arrived; in 852 the targets wait behind two hooks that a stroke opens by striking
// any of the scene's contact hubs.
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr char CLEAR_AREA_NAME[] = "ClearArea";
constexpr float FLIGHT_SECONDS = 0.5f;

JudgeRow EveryTargetIntoTheArea() {
  return {.question = 809,
          .elements = {{.objects = Pick::Named(CLEAR_AREA_NAME),
                        .required = EVERY_TARGET,
                        .compare = {.mine = ""}}}};
}

class Question809 : public JudgeQuestion {
 public:
  Question809() : JudgeQuestion(EveryTargetIntoTheArea()) {}

 protected:
  void Start() override {
    JudgeQuestion::Start();
    m_ClearArea = FindByName(CLEAR_AREA_NAME);
    m_CheckNum = static_cast<int>(FindAllWithTag(CHECK_TARGET_TAG).size());
    Elements().front()->AddOnHitAction(EventTarget::TriggerAction({this, &Question809::Catch}));
    Judge().RegisterOnGameClearDelegate({this, [this] {
                                           SetIsReceiveInput(false);
                                           Judge().PreventGameClear();
                                         }});
    RegisterResetDelegate({this, &Question809::LetGo});
  }

 private:
  void Catch(Collider& other) {
    if (!other.HasTag(CHECK_TARGET_TAG)) return;
    SceneObject& target = other.Object();
    ++m_TouchBalloonCount;
    target.GetComponent<Collider>()->SetEnabled(false);
    const Ref<Body> body = ExtendUtil::GetRigidbody(target);
    Rigidbody2DUtil::SetIsKinematic(body, true);
    const Ref<AnimationNode> flight = body->Object().AddComponent<AnimationNode>();
    m_GetBaloonRigidBody.push_back(body);
    m_GetBaloonObj.push_back(target);
    m_AddAnimNodeList.push_back(flight);
    // Whichever flight ends after the last arrival clears the question.
    flight->AnimatePosition(m_ClearArea->Position(), FLIGHT_SECONDS,
                            {this, [this] {
                               if (m_TouchBalloonCount < m_CheckNum) return;
                               SetIsReceiveInput(true);
                               GameClear();
                             }});
  }

  // A flight under way stops where it is before its tween goes, so that it moves nothing after
  // the retry has put its target back.
  void LetGo() {
    for (const Ref<Body>& body : m_GetBaloonRigidBody) Rigidbody2DUtil::SetIsKinematic(body, false);
    for (const Ref<SceneObject>& target : m_GetBaloonObj) {
      ExtendUtil::SetColor(target, m_White);
      target->GetComponent<Collider>()->SetEnabled(true);
    }
    for (const Ref<AnimationNode>& flight : m_AddAnimNodeList) {
      flight->ClearAnimation();
      flight->Destroy();
    }
    m_TouchBalloonCount = 0;
    m_GetBaloonObj.clear();
    m_GetBaloonRigidBody.clear();
    m_AddAnimNodeList.clear();
  }

  Color m_White = Color::White();
  int m_TouchBalloonCount = 0;
  std::vector<Ref<SceneObject>> m_GetBaloonObj;  // in order of arrival
  std::vector<Ref<Body>> m_GetBaloonRigidBody;
  std::vector<Ref<AnimationNode>> m_AddAnimNodeList;
  Ref<SceneObject> m_ClearArea;
  int m_CheckNum = 0;  // the targets at the first frame
};

constexpr int TARGETS_TO_GATHER = 52;

// A stroke that strikes any contact hub of the scene's own opens both hooks; a retry closes them.
void HooksOpenToAStroke(JudgeQuestion& question) {
  std::vector<Ref<Collider>> hooks;
  for (const int hook : {0, 1}) {
    hooks.push_back(FindByName(Numbered("fook_", hook))->GetComponent<Collider>());
  }
  const EventTarget::CollisionAction open = {
      &question, [hooks](const Collision& collision) {
        if (!collision.OtherBodyObject().HasTag(DRAW_ROOT_TAG)) return;
        for (const Ref<Collider>& hook : hooks) {
          if (hook->IsEnabled()) hook->SetEnabled(false);
        }
      }};
  for (const Ref<EventTarget>& hub : FindComponents<EventTarget>()) hub->AddOnHitAction(open);
  question.RegisterResetDelegate({&question, [hooks] {
                                    for (const Ref<Collider>& hook : hooks) hook->SetEnabled(true);
                                  }});
}

}  // namespace

void AddCollectingTargetQuestions(Registry& registry) {
  registry.Add<Question809>("Question809");
  AddJudgeRows(registry, {{.question = 852,
                           .early = {HooksOpenToAStroke},
                           .elements = {{.objects = Pick::Named(CLEAR_AREA_NAME),
                                         .undo_on_exit = true,
                                         .required = TARGETS_TO_GATHER,
                                         .compare = {.mine = ""}}}}});
}
