// Question 811 clears while four or more blocks of one colour touch one another in one group, a
// chain. The blocks find their groups among themselves each frame; while a chain stands, an overlay
// darkens the scene and the chain's pictures come to the front of it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "puzzle/question_judge_manager.h"
#include "stages/late/families.h"

namespace {

class Question811 : public QuestionBase {
 public:
  // Held by the blocks alone, while a chain stands.
  Ref<QuestionElement> m_element;

 protected:
  void Start() override {
    QuestionBase::Start();
    Ref<QuestionJudgeManager> judge = QuestionJudgeManager::Current();
    if (!judge) judge = QuestionJudgeManager::Create();
    m_element = QuestionElement::Create(Object());
    m_element->AllDeleteColliderEvents();
    judge->AddElement(m_element);
    RegisterResetDelegate({this, [this] { m_element->SetClear(false); }});
  }
};

class Question811_Collision : public Component {
 public:
  enum class CheckMode { Color, Kill };
  enum class BlockKind { Blue, Green, Yellow, Pink };
  using Chain = std::vector<Ref<Question811_Collision>>;

  static constexpr float FILTER_ALPHA = 0.752f;
  static constexpr int CLEAR_CONNECT_COUNT = 4;  // the smallest group that is a chain
  static constexpr int FRONT_ORDER = 0;          // in front of the overlay
  static constexpr int BEHIND_ORDER = -2;        // behind it

  static void Describe(Fields<Question811_Collision>& fields) {
    fields("m_Kill", &Question811_Collision::m_Kill);
    fields.Message("Kill", &Question811_Collision::Kill);
  }

  BlockKind Kind() const { return blockKind; }
  // From now on it is in no chain, and no search passes through it.
  void Kill() { m_Kill = true; }

 private:
  // What the blocks of one world share.
  struct Shared {
    bool IsPlayingFilterAnim = false;
    bool IsFadeInState = false;
    bool ShareConnectEvent = false;  // a chain was found, and no two blocks have parted since
    CheckMode SelectCheckMode = CheckMode::Color;
    Ref<SpriteRenderer> Filter;
  };

  static Shared& Share() { return World::State<Shared>(); }

  static Ref<SpriteRenderer> Filter() {
    Shared& shared = Share();
    if (!shared.Filter) {
      if (const Ref<SceneObject> filter = FindByName("Filter")) {
        shared.Filter = filter->GetComponent<SpriteRenderer>();
      }
    }
    return shared.Filter;
  }

  static Ref<QuestionElement> ChainElement() {
    const auto question = dynamic_cast<Question811*>(QuestionBase::Current().Get());
    return question ? question->m_element : nullptr;
  }

  void OnCreate() override {
    m_Rigidbody2D = GetComponent<Body>();
    const Ref<SceneObject> picture = Object().Child(0);
    m_Sprite = picture->GetComponent<SpriteRenderer>();
    const std::string& name = picture->Name();
    if (!name.empty()) blockKind = static_cast<BlockKind>(name.back() - '0');
    if (Share().SelectCheckMode == CheckMode::Color) m_Rigidbody2D->SetNeverSleep(true);
    Filter();
    m_KilledList->clear();
  }

  void OnDestroy() override {
    Shared& shared = Share();
    shared.ShareConnectEvent = false;
    shared.IsPlayingFilterAnim = false;
    shared.IsFadeInState = false;
  }

  void OnTriggerStay(Collider& other) override {
    const Ref<Question811_Collision> block = other.Object().GetComponent<Question811_Collision>();
    if (block && block->blockKind == blockKind) AddHashId(block);
  }

  void OnTriggerExit(Collider& other) override {
    if (!other.Object().GetComponent<Question811_Collision>()) return;
    for (const Ref<Question811_Collision>& block : *m_KilledList) {
      if (block) block->m_Sprite->SetSortingOrder(BEHIND_ORDER);
    }
    m_KilledList->clear();
    Share().ShareConnectEvent = false;
  }

  void Update() override { Check(Share().SelectCheckMode); }

  void LateUpdate() override {
    Shared& shared = Share();
    const Ref<QuestionElement> element = ChainElement();
    if (shared.ShareConnectEvent) {
      if (element) element->SetClear(true);
    } else {
      FilterTransition(false, 0.6f);
      if (element) element->SetClear(false);
    }
    m_CollideSameobjList.clear();
  }

  void Check(CheckMode mode) {
    if (m_Kill) return;
    m_SearchList.clear();
    SearchMakeList(m_CollideSameobjList);
    if (std::ssize(m_SearchList) < CLEAR_CONNECT_COUNT) return;

    m_KilledList->clear();
    for (const Ref<Question811_Collision>& block : m_SearchList) {
      if (mode == CheckMode::Color) block->SetColor(true);
      m_KilledList->push_back(block);
    }
    for (const Ref<Question811_Collision>& block : m_SearchList) block->m_KilledList = m_KilledList;
    FilterTransition(true, 0.4f);
    Share().ShareConnectEvent = true;
  }

  // Depth-first from the neighbours, so the block itself is in its group only through them.
  void SearchMakeList(const Chain& list) {
    for (const Ref<Question811_Collision>& block : list) {
      if (block && !block->m_Kill && AddSearchList(block)) {
        SearchMakeList(block->m_CollideSameobjList);
      }
    }
  }

  bool AddSearchList(const Ref<Question811_Collision>& block) {
    if (std::ranges::find(m_SearchList, block) != m_SearchList.end()) return false;
    m_SearchList.push_back(block);
    return true;
  }

  void AddHashId(const Ref<Question811_Collision>& block) {
    if (std::ranges::find(m_CollideSameobjList, block) == m_CollideSameobjList.end()) {
      m_CollideSameobjList.push_back(block);
    }
  }

  void SetColor(bool highlighted) {
    if (highlighted) m_Sprite->SetSortingOrder(FRONT_ORDER);
  }

  // A fade in only from faded out, a fade out only from faded in, and none while one plays.
  void FilterTransition(bool fade_in, float interval) {
    Shared& shared = Share();
    if (shared.IsPlayingFilterAnim || shared.IsFadeInState == fade_in) return;
    StartRoutine(FilterAnim(fade_in, interval));
    shared.IsFadeInState = fade_in;
  }

  // The last step within the interval sets the alpha; nothing writes the end value itself.
  Routine FilterAnim(bool fade_in, float interval) {
    Share().IsPlayingFilterAnim = true;
    m_FadeAlpha = 0;
    const float start = fade_in ? 0 : FILTER_ALPHA;
    const float end = fade_in ? FILTER_ALPHA : 0;
    for (float t = 0; t <= interval;) {
      m_FadeAlpha = start + std::clamp(t / interval, 0.0f, 1.0f) * (end - start);
      t += Time::DELTA;
      if (const Ref<SpriteRenderer> filter = Filter()) {
        filter->SetColor(m_FilterColor.WithAlpha(m_FadeAlpha));
      }
      co_await NextFrame();
    }
    Share().IsPlayingFilterAnim = false;
  }

  bool m_Kill = false;
  float m_FadeAlpha = 0;
  Color m_FilterColor = {0, 0, 0, 1};  // its alpha is the fade's
  Ref<Body> m_Rigidbody2D;
  Ref<SpriteRenderer> m_Sprite;  // of the first child, whose name ends in the colour's digit
  Chain m_SearchList;
  // The highlighted chain; every member of a chain shares its finder's list.
  std::shared_ptr<Chain> m_KilledList = std::make_shared<Chain>();
  Chain m_CollideSameobjList;  // of this frame's steps
  BlockKind blockKind = BlockKind::Blue;
};

}  // namespace

void AddSameColourChainQuestion(Registry& registry) {
  registry.Add<Question811>("Question811");
  registry.Add<Question811_Collision>("Question811_Collision");
}
