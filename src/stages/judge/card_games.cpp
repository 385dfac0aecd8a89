// Questions played with cards: a card that evolves as pieces are fed into it, a playing card that
// must match the one on the pile, and pairs of cards that must meet.
#include <array>
#include <memory>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "framework/input_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

void Freeze(Ref<SceneObject> object) {
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(object), true);
}
void Free(Ref<SceneObject> object) {
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(object), false);
}
void SetColliderOn(SceneObject& object, bool on) {
  if (const auto collider = object.GetComponent<Collider>()) collider->SetEnabled(on);
}

// The card under "VorrastCard" evolves three times, after 16, 14 and 14 pieces have flown into the
// goal; the third change clears the question. While pieces fly or the card changes, the input,
// the game screen's buttons with it, is held, and pieces that arrive during a change stay where
// they are. Each card "card_vorrast_<state>" and fade "fade_<state>" carries an AnimationNode, and
// each fade a sprite, whose colour tweens lead on to the next step.
class EvolvingCard : public std::enable_shared_from_this<EvolvingCard> {
 public:
  static void Start(JudgeQuestion& question) {
    const auto card = std::make_shared<EvolvingCard>();
    card->m_Goal = question.Elements().back();
    card->m_Pieces = FindAllWithTag(CHECK_TARGET_TAG);
    const Ref<SceneObject> result = FindWithTag(GAME_TAG)->FindChild(RESULT_NAME);
    result->SetPosition(RESULT_PLACE);
    question.RegisterReleaseDelegate({&question, [result] {
                                        if (result) result->SetPosition({0, 0, 0});
                                      }});
    for (const Ref<SceneObject> piece : card->m_Pieces) {
      piece->AddComponent<AnimationNode>();
      piece->SetLocalScale({1, 1, 0});
    }
    const Ref<QuestionElement> goal = card->m_Goal;
    goal->AddOnHitAction(
        EventTarget::TriggerAction({goal.Get(), [card](Collider& other) { card->Fed(other); }}));
    goal->AddOnUpdateDelegate({goal.Get(), [card](int) { card->HoldInputWhileBusy(); }});
    question.RegisterResetDelegate({goal.Get(), [card] { card->StartOver(); }});
  }

 private:
  static constexpr char RESULT_NAME[] = "Result";
  static constexpr Vec3 RESULT_PLACE = {0, -2, 0};
  static constexpr int STATES = 3;
  static constexpr std::array<int, STATES> REQUIRED = {16, 14, 14};
  static constexpr float FLIGHT = 0.5f, SWELL = 0.45f, FADE = 0.5f, GROWTH = 1.5f;

  static Ref<SceneObject> Root() { return FindByName("VorrastCard"); }
  static Ref<SceneObject> Card(int state) {
    return Root()->FindChild(Numbered("card_vorrast_", state));
  }
  static Ref<AnimationNode> Node(Ref<SceneObject> object) {
    return object->GetComponent<AnimationNode>();
  }
  Action<> Then(std::function<void(EvolvingCard&)> step) {
    return {m_Goal.Get(), [card = shared_from_this(), step] { step(*card); }};
  }

  void Fed(Collider& other) {
    const Ref<SceneObject> piece = other.Object();
    if (!piece->HasTag(CHECK_TARGET_TAG) || m_Animating) return;
    SetColliderOn(*piece, false);
    Freeze(piece);
    ++m_Running;
    const Ref<AnimationNode> node = Node(piece);
    node->AnimatePosition({0, 0, 0}, FLIGHT);
    node->AnimateScale({0, 0, 0}, FLIGHT);
    node->AnimateRotation(360, FLIGHT, Then([](EvolvingCard& card) { --card.m_Running; }));
    if (m_State >= STATES || ++m_Fed != REQUIRED[m_State]) return;
    Evolve();
  }

  void Evolve() {
    m_Animating = true;
    ++m_Running;
    m_Fed = 0;
    const Ref<SceneObject> card = Card(m_State);
    const Vec3 scale = card->LocalScale();
    Node(card)->AnimateScale({scale.x * GROWTH, scale.y * GROWTH, 0}, SWELL);
    const Ref<SceneObject> fade = Root()->FindChild(Numbered("fade_", m_State));
    fade->SetActive(true);
    m_FadeScale = fade->LocalScale();
    if (m_State < 2) {
      fade->SetLocalScale({m_FadeScale.x / GROWTH, m_FadeScale.y / GROWTH, 0});
      Node(fade)->AnimateScale({m_FadeScale.x, m_FadeScale.y, 0}, FADE);
    }
    ExtendUtil::SetColor(fade, Color::White().WithAlpha(0));
    Node(fade)->AnimateColor(Color::White(), FADE, Then([fade](EvolvingCard& self) {
                               Card(self.m_State)->SetActive(false);
                               Card(self.m_State + 1)->SetActive(true);
                               Node(fade)->AnimateColor(
                                   Color::White().WithAlpha(0), FADE,
                                   self.Then([fade](EvolvingCard& again) { again.Evolved(fade); }));
                             }));
  }

  void Evolved(Ref<SceneObject> fade) {
    fade->SetLocalScale({m_FadeScale.x, m_FadeScale.y, 0});
    fade->SetActive(false);
    m_Animating = false;
    const int before = m_State++;
    --m_Running;
    if (before == STATES - 1) m_Goal->SetClear(true);
  }

  void HoldInputWhileBusy() {
    const Ref<InputManagerScript> input = InputManagerScript::Instance();
    if (m_InputFree && m_Running > 0) {
      input->ChangeInvalidMode(true);
      m_InputFree = false;
    } else if (!m_InputFree && m_Running == 0) {
      input->ChangeInvalidMode(false);
      m_InputFree = true;
    }
  }

  void StartOver() {
    for (const Ref<SceneObject> piece : m_Pieces) {
      piece->SetLocalScale({1, 1, 0});
      piece->SetLocalAngle(0);
      piece->SetLocalPosition({0, 0, 0});
      SetColliderOn(*piece, true);
      Free(piece);
    }
    m_State = 0;
    m_Fed = 0;
    m_Animating = false;
    constexpr std::array<Vec3, STATES + 1> SCALES = {Vec3{0.6f, 0.6f, 0}, Vec3{0.6f, 0.6f, 0},
                                                     Vec3{0.6f, 0.6f, 0}, Vec3{1, 1, 0}};
    for (int state = 0; state <= STATES; ++state) {
      const Ref<SceneObject> card = Card(state);
      card->SetLocalScale(SCALES[state]);
      card->SetActive(state == 0);
    }
  }

  Ref<QuestionElement> m_Goal;
  Objects m_Pieces;
  int m_State = 0;
  int m_Fed = 0;  // since the last change
  bool m_Animating = false;
  int m_Running = 0;  // tweens and changes
  bool m_InputFree = true;
  Vec3 m_FadeScale;
};

}  // namespace

void AddCardQuestions(Registry& registry) {
  AddJudgeRows(registry, {
                             {.question = 526,
                              .gravity = ZERO_GRAVITY,
                              .elements = {{.objects = Goal(), .no_contacts = true}},
                              .extras = {EvolvingCard::Start}},
                         });
}
