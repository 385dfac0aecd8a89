// Questions 1644 and 1646 are played with a slingshot, not a pen: press on the launcher, pull back
// and let go, and a diamond flies; each shot counts as a stroke. A diamond that reaches a goal
// leaves the physics and flies, shrinking, into the owl's nest; the owl plays its clear, and the
// question clears. A retry takes every diamond away.
#include "gimmicks/capsule_show.h"
#include "gimmicks/slingshot.h"
#include "puzzle/question_judge_manager.h"
#include "stages/late/families.h"

namespace {

class DiamondSlingshot : public QuestionBase {
 public:
  explicit DiamondSlingshot(Vec3 clear_scale) : CLEAR_SCALE(clear_scale) {}

  void ResetQuestion() override {
    QuestionBase::ResetQuestion();
    for (const Ref<SceneObject>& diamond : m_DiamondList) {
      if (diamond) diamond->Destroy();
    }
    m_DiamondList.clear();
  }

  // A diamond has entered a goal.
  void CustomOnTriggerEnter(SceneObject& diamond) override {
    QuestionBase::CustomOnTriggerEnter(diamond);
    const Ref<SceneObject> nest = FindWithTag(QUEST_ITEM_TAG);
    if (const Ref<Body> body = diamond.GetComponent<Body>()) body->Destroy();
    m_CustomAniamtionController->RequestTransformAnimation(
        diamond,
        {.targetPosition = nest->Position(), .targetRotation = 0.0f, .targetScale = CLEAR_SCALE},
        {this, [this, flown = Ref<SceneObject>(diamond)] {
           m_OwlController->RequestClearAnimation({this, [this, flown] {
                                                     // A retry during the show takes the diamond
                                                     // away, and with it the clear.
                                                     if (!flown) return;
                                                     SetIsReceiveInput(true);
                                                     m_Judge->GameClear();
                                                   }});
         }});
  }

 private:
  void Start() override {
    QuestionBase::Start();
    // On the question's root, or on the gimmicks' own objects under it.
    m_CustomAniamtionController = Object().GetComponentInChildren<CustomAnimationController>();
    m_OwlController = Object().GetComponentInChildren<GachaAnimationController>();
    m_InputSystem = Object().GetComponentInChildren<GachaInputSystem>();
    m_PullDiamond = Object().GetComponentInChildren<PullDiamond>();
    m_InputSystem->EventBeginDrag.Add({this, &DiamondSlingshot::BeginDrag});
    m_InputSystem->EventDrag.Add({this, &DiamondSlingshot::UpdateDrag});
    m_InputSystem->EventEndDrag.Add({this, &DiamondSlingshot::EndDrag});
    m_InputSystem->InputStart();
    // The judge's own elements hold once a diamond is in: the slingshot stops, and the clear waits
    // for the diamond's flight and the owl.
    m_Judge = Object().GetComponent<QuestionJudgeManager>();
    m_Judge->RegisterOnGameClearDelegate({this, [this] {
                                            m_Judge->PreventGameClear();
                                            m_InputSystem->InputStop();
                                            SetIsReceiveInput(false);
                                          }});
  }

  void BeginDrag(Vec3 position) {
    const Ref<Body> diamond = m_PullDiamond->CreateDiamondPrefab(Object(), position, *this);
    m_DiamondList.push_back(diamond->Object());
  }
  void UpdateDrag(Vec3 position) { m_PullDiamond->CalcArrowSize(position); }
  void EndDrag(Vec3 position) { m_PullDiamond->LanchDiamond(position); }

  const Vec3 CLEAR_SCALE;  // of a diamond in the nest
  Ref<CustomAnimationController> m_CustomAniamtionController;
  Ref<GachaAnimationController> m_OwlController;
  Ref<GachaInputSystem> m_InputSystem;
  Ref<PullDiamond> m_PullDiamond;
  Ref<QuestionJudgeManager> m_Judge;
  // Spawned since the last retry, in order. Those in the nest have lost their bodies.
  std::vector<Ref<SceneObject>> m_DiamondList;
};

}  // namespace

void AddDiamondSlingshotQuestions(Registry& registry) {
  registry.Add<DiamondSlingshot>("Question1644", Vec3{0.2f, 0.2f, 0});
  registry.Add<DiamondSlingshot>("Question1646", Vec3{0.1f, 0.1f, 0});
}
