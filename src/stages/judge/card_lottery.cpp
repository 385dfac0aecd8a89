// A card machine. Tracing the numbered points 0, 1 and 2 in order with one stroke, before any other
// numbered point, opens its gate and draws one of five cards by weighted lot, with a short flip.
// Only the first card wins; any other flies off and the machine is ready again. The input is held
// from the draw until its result, so that no retry meets a card half-way.
//
// The tweens that lead on to the next step colour the card back and the drawn card, so both carry a
// sprite; and the card backs, the cards and "Fade" each carry an AnimationNode.
#include <array>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "framework/probability_lot.h"
#include "framework/touch_event_manager.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_base.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr std::array<const char*, 5> CARD_NAMES = {"CARD_SR", "CARD_HR", "CARD_R", "CARD_HN",
                                                   "CARD_N"};
constexpr int WINNING_CARD = 0;
// Where a lot that lands on no card counts: the last of those that lose.
constexpr int FALLBACK_CARD = static_cast<int>(CARD_NAMES.size()) - 1;
constexpr int POINTS_IN_ORDER = 3;  // 0, 1, 2
constexpr Vec3 OUT_OF_SIGHT = {-999, -999, 0};
constexpr Vec3 SLOT = {0, -0.94f, 0};  // where a drawn card shows
constexpr Vec3 AWAY = {0, 5, 0};
const Color CLEAR = Color::White().WithAlpha(0);

Vec3 Flat(Vec3 scale, float x_factor = 1) { return {scale.x * x_factor, scale.y, 0}; }

// The back shown for each card: the rarer, the finer.
int GetCardBackIndex(int index) {
  if (index < 2) return 2;
  if (index < 4) return 1;
  return 0;
}

class CardLottery : public QuestionBase {
 private:
  void Start() override {
    QuestionBase::Start();
    SceneObject& root = Object();
    mFade = root.FindChild("Fade");
    mClose = root.FindChild("GateFront/Close");
    mOpen = root.FindChild("GateFront/Open");
    mGuide = root.FindChild("Guide");
    for (std::size_t i = 0; i < CARD_NAMES.size(); ++i) mChars[i] = root.FindChild(CARD_NAMES[i]);
    mLot = root.GetComponent<ProbabilityLot>();
    RegisterTouchEvent();
    RegisterResetDelegate({this, [] {
                             const Ref<SceneObject> hint = FindByName("yubi");
                             if (!hint) return;
                             const Ref<Animator> animator = hint->GetComponent<Animator>();
                             animator->Play(animator->State().name, 0);
                           }});
  }

  void RegisterTouchEvent() {
    const Ref<SceneObject> start = FindByName("TouchPoint0");
    const Ref<TouchEventNode> node = start->GetComponent<TouchEventNode>();
    using enum TouchEventNode::TouchType;
    node->AddTouchListener(START, {this, [this, start](Vec2) {
                                     mTrace.push_back(ExtendUtil::GetIntFormString(start->Name()));
                                   }});
    node->AddTouchListener(MOVE, {this, &CardLottery::Traced});
    node->AddTouchListener(END, {this, &CardLottery::Lifted});
  }

  // The stroke being drawn lies under the finger too; what counts is what lies there besides it.
  void Traced(Vec2 position) {
    Ref<Collider> collider;
    for (const Ref<Collider>& found : Physics::OverlapPointAll(position)) {
      if (IsStrokeDot(*found)) continue;
      collider = found;
      break;
    }
    if (!collider || !collider->Object().HasTag(QUEST_ITEM_TAG) ||
        !PhysicsDrawManagerScript::Instance()->IsDrawing()) {
      return;
    }
    const int number = ExtendUtil::GetIntFormString(collider->Object().Name());
    if (std::ranges::count(mTrace, number) == 0) mTrace.push_back(number);
  }

  void Lifted(Vec2) {
    int in_place = 0;
    for (std::size_t p = 0; p < mTrace.size(); ++p) {
      if (mTrace[p] == static_cast<int>(p)) ++in_place;
    }
    mTrace.clear();
    if (in_place == POINTS_IN_ORDER) StartGacha(Draw());
  }

  int Draw() const {
    const int index = mLot ? mLot->Get() : ProbabilityLot::GetIndex(std::array{100.0f});
    return index >= 0 && index < static_cast<int>(CARD_NAMES.size()) ? index : FALLBACK_CARD;
  }

  Ref<AnimationNode> Node(const Ref<SceneObject>& object) const {
    return object->GetComponent<AnimationNode>();
  }
  Action<> Next(void (CardLottery::*step)()) { return {this, step}; }

  void StartGacha(int index) {
    if (mIsPlay) return;
    SetIsReceiveInput(false);
    mIndex = index;
    mCard = Object().FindChild("FirstCard" + std::to_string(GetCardBackIndex(index)));
    mGuide->SetPosition(OUT_OF_SIGHT);
    mIsPlay = true;
    mClose->SetActive(false);
    mOpen->SetActive(true);
    mCardScale = mCard->LocalScale();
    mFadeScale = mFade->LocalScale();
    mCard->SetActive(true);
    mFade->SetActive(true);
    mCard->SetLocalScale(Flat(mCardScale * 0.6f));
    ExtendUtil::SetColor(mFade, CLEAR);
    const Ref<SpriteRenderer> back = mCard->GetComponent<SpriteRenderer>();
    const Color colour = back ? back->GetColor() : Color::White();
    ExtendUtil::SetColor(mCard, CLEAR);
    Node(mCard)->AnimateScale(Flat(mCardScale), 0.15f);
    Node(mCard)->AnimateColor(colour, 0.15f, Next(&CardLottery::Drop));
  }

  void Drop() { Node(mCard)->AnimatePosition(SLOT, 0.11f, Next(&CardLottery::Flip)); }

  void Flip() {
    Node(mFade)->AnimateColor(Color::White(), animationSpeed);
    Node(mCard)->AnimateScale(Flat(mCardScale, 0.1f), animationSpeed);
    Node(mFade)->AnimateScale(Flat(mFadeScale, 0.1f), animationSpeed, Next(&CardLottery::Show));
  }

  void Show() {
    mCard->SetActive(false);
    const Ref<SceneObject> drawn = mChars[mIndex];
    drawn->SetActive(true);
    drawn->SetLocalScale(Flat(drawn->LocalScale(), 0.1f));
    Node(drawn)->AnimateScale({1, 1, 0}, animationSpeed);
    Node(mFade)->AnimateColor(CLEAR, 0.8f * animationSpeed);
    Node(mFade)->AnimateScale(Flat(mFadeScale), 0.8f * animationSpeed);
    mCard->SetLocalScale(Flat(mCardScale));
    mCard->SetPosition({0, 0, 0});
    Node(drawn)->AnimatePosition(drawn->Position(), showTime, Next(&CardLottery::Result));
  }

  void Result() {
    if (mIndex == WINNING_CARD) {
      GameClear();
      SetIsReceiveInput(true);
      return;
    }
    ExitGacha();
  }

  void ExitGacha() {
    mCard->SetActive(false);
    Node(mChars[mIndex])->AnimatePosition(AWAY, animationSpeed, Next(&CardLottery::Ready));
  }

  void Ready() {
    const Ref<SceneObject> drawn = mChars[mIndex];
    drawn->SetPosition(SLOT);
    drawn->SetActive(false);
    mIsPlay = false;
    mClose->SetActive(true);
    mOpen->SetActive(false);
    mGuide->SetPosition({0, 0, 0});
    SetIsReceiveInput(true);
  }

  float animationSpeed = 0.2f;  // seconds of each flip step
  float showTime = 0.8f;        // seconds the drawn card stays shown

  Ref<SceneObject> mFade, mCard, mClose, mOpen, mGuide;
  std::array<Ref<SceneObject>, CARD_NAMES.size()> mChars;
  Ref<ProbabilityLot> mLot;
  bool mIsPlay = false;
  int mIndex = 0;  // of the card being drawn
  Vec3 mCardScale, mFadeScale;
  std::vector<int> mTrace;  // the numbers of the points passed, in order
};

}  // namespace

void AddCardLotteryQuestion(Registry& registry) { registry.Add<CardLottery>("Question525"); }
