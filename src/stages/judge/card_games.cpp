// Questions played with cards: a card that evolves as pieces are fed into it, a playing card that
// must match the one on the pile, and pairs of cards that must meet.
#include <array>
#include <memory>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "framework/input_manager_script.h"
#include "gimmicks/contact_props.h"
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
    // Left while pieces still fly, the question gives the input back.
    question.RegisterReleaseDelegate({&question, [result, card] {
                                        if (result) result->SetPosition({0, 0, 0});
                                        card->FreeInput();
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

  void FreeInput() {
    if (m_InputFree) return;
    InputManagerScript::Instance()->ChangeInvalidMode(false);
    m_InputFree = true;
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

// A card of the same number as the one on the pile, or else of the same colour, must be played onto
// it. A played card flies onto the pile and lies on top; the first one that lands clears the
// question, with the input held while it flies. A card that does not match stays where it is.
//
// Each card, tagged "check_target", carries its TrumpCard on its body's object; the pile, the first
// "clear_target", carries its own. Once a card has been played the question stays done, retry or
// not; and the card on the pile stays the one played.
void PlayOntoThePile(JudgeQuestion& question) {
  constexpr int NEEDED = 1;
  constexpr int LOWEST_ORDER = -14;  // of a played card, below the pile's; each lies on the last
  constexpr float FLIGHT = 0.2f;
  constexpr Vec3 ON_THE_PILE = {2.21f, 2.21f, 0};
  struct Pile {
    Ref<TrumpCard> top;
    int played = 0;
    bool done = false;
  };
  const Ref<QuestionElement> element = question.Elements().back();
  const Ref<SceneObject> pile = element->Object();
  const auto state = std::make_shared<Pile>();
  state->top = pile->GetComponent<TrumpCard>();
  question.Judge().SetTextColor({0, 0, 0, 1});
  const Ref<JudgeQuestion> owner = &question;
  element->AddOnHitAction(EventTarget::TriggerAction(
      {element.Get(), [owner, element, pile, state](Collider& other) {
         const Ref<SceneObject> played = other.Object();
         if (!played->HasTag(CHECK_TARGET_TAG) || state->done) return;
         const Ref<Body> body = ExtendUtil::GetRigidbody(played);
         const Ref<TrumpCard> card = body->Object().GetComponent<TrumpCard>();
         if (card->number != state->top->number && card->pattern != state->top->pattern) return;
         state->top = card;
         state->done = ++state->played == NEEDED;
         if (const auto sprite = played->GetComponent<SpriteRenderer>()) {
           sprite->SetSortingOrder(state->played + LOWEST_ORDER);
         }
         SetColliderOn(*played, false);
         Ref<AnimationNode> node = body->Object().GetComponent<AnimationNode>();
         if (!node) node = body->Object().AddComponent<AnimationNode>();
         Rigidbody2DUtil::SetIsKinematic(body, true);
         node->AnimatePosition(pile->Position(), FLIGHT);
         node->AnimateScale(ON_THE_PILE, FLIGHT);
         const bool done = state->done;
         node->AnimateRotation(static_cast<float>(Random::Range(-7, 7)), FLIGHT,
                               {element.Get(), [owner, element, done] {
                                  if (!done) return;
                                  owner->SetIsReceiveInput(true);
                                  element->SetClear(true);
                                }});
         if (state->done) owner->SetIsReceiveInput(false);
       }}));
  question.RegisterResetDelegate(
      {element.Get(), [state] {
         for (const Ref<SceneObject> card : FindAllWithTag(CHECK_TARGET_TAG)) {
           const Ref<Body> body = ExtendUtil::GetRigidbody(card);
           Rigidbody2DUtil::SetIsKinematic(body, false);
           SetColliderOn(*card, true);
           if (const auto sprite = card->GetComponent<SpriteRenderer>()) {
             sprite->SetSortingOrder(-1);
           }
           body->Object().SetLocalScale({1, 1, 0});
           if (const auto node = body->Object().GetComponent<AnimationNode>()) {
             node->ClearAnimation();
           }
         }
         state->played = 0;
       }});
}

// The two cards of a pair, on bodies tagged "question_root" of the same name with the card as the
// first child, must collide: then both go. Collisions in the first two seconds after the start and
// after each retry do not count, while the cards settle. Each card carries a sprite and a polygon
// collider, and no goal or target tag.
class CardPairs : public JudgeQuestion {
 public:
  CardPairs()
      : JudgeQuestion({.question = 596,
                       .elements = {{.objects = Pick([] {
                                       Objects cards;
                                       for (const Ref<SceneObject> root :
                                            FindAllWithTag(QUEST_ROOT_TAG)) {
                                         cards.push_back(root->Children().front());
                                       }
                                       return cards;
                                     }),
                                     .event = CollisionType::COLLISION_ENTER}}}) {}

 private:
  static constexpr float SETTLING = 2;  // seconds

  void Start() override {
    JudgeQuestion::Start();
    for (const Ref<QuestionElement>& element : Elements()) {
      element->AddOnHitAction(
          EventTarget::CollisionAction({element.Get(), [this, element](const Collision& collision) {
                                          Met(element, collision);
                                        }}));
    }
    RegisterResetDelegate({this, [this] {
                             m_Timer = 0;
                             for (const Ref<SceneObject> root : FindAllWithTag(QUEST_ROOT_TAG)) {
                               Free(root);
                               ShowCard(*root->Children().front(), true);
                             }
                           }});
  }

  void Update() override {
    JudgeQuestion::Update();
    m_Timer += Time::DELTA;
  }

  static void ShowCard(SceneObject& card, bool shown) {
    if (const auto sprite = card.GetComponent<SpriteRenderer>()) sprite->SetEnabled(shown);
    if (const Ref<Collider> outline = FirstPolygonCollider(card)) outline->SetEnabled(shown);
  }

  void Met(Ref<QuestionElement> element, const Collision& collision) {
    if (m_Timer < SETTLING) return;
    const Ref<SceneObject> card = element->Object();
    const Ref<SceneObject> root = card->Parent();
    const Ref<SceneObject> other = collision.OtherBodyObject();
    if (other->Name() != root->Name()) return;
    const Ref<SceneObject> partner = other->Children().front();
    element->SetClear(true);
    if (const auto partners = partner->GetComponent<QuestionElement>()) partners->SetClear(true);
    ShowCard(*card, false);
    ShowCard(*partner, false);
    Rigidbody2DUtil::SetIsKinematic(root->GetComponent<Body>(), true);
    Rigidbody2DUtil::SetIsKinematic(other->GetComponent<Body>(), true);
  }

  float m_Timer = 0;  // seconds since the start or the last retry
};

}  // namespace

void AddCardQuestions(Registry& registry) {
  AddJudgeRows(registry, {
                             {.question = 526,
                              .gravity = ZERO_GRAVITY,
                              .elements = {{.objects = Goal(), .no_contacts = true}},
                              .extras = {EvolvingCard::Start}},
                             {.question = 587,
                              .elements = {{.objects = Goal(), .no_contacts = true}},
                              .extras = {PlayOntoThePile}},
                         });
  registry.Add<CardPairs>("Question596");
}
