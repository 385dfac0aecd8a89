// The target knocks an item loose by touching the area, takes the item, and blinks before the
// clear.
#include "stages/first/families.h"
#include "stages/first/first_era_question.h"

namespace {

class PowerUp : public FirstEraQuestion {
 public:
  explicit PowerUp(int number)
      : FirstEraQuestion(number, {.sensors = Target(), .release = Target().Parents()}) {}

  // Goes one way, Waiting to Loose to Taken, so touching the item before the area does nothing,
  // and contacts during the blinking start no second routine.
  void OnContact(const Contact& contact) override {
    if (contact.moment != Moment::CollisionEnter) return;
    if (m_State == State::Waiting && contact.other.HasTag(CHECK_AREA_TAG)) {
      m_State = State::Loose;
      SetHeld(m_Item->Parent(), false);
    } else if (m_State == State::Loose && contact.other.HasTag(CLEAR_TARGET_TAG)) {
      m_State = State::Taken;
      m_Item->SetActive(false);
      StartRoutine(GetItemAnimation());
    }
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    // A routine left running would still clear the question after the retry, and one stopped
    // midway may leave the target at half size, hence the scale below.
    StopAllRoutines();
    Sensed().front()->SetLocalScale(m_TargetScale);
    m_Item->SetActive(true);
    SetHeld(m_Item->Parent(), true);
    m_State = State::Waiting;
  }

 private:
  enum class State { Waiting, Loose, Taken };

  void Start() override {
    FirstEraQuestion::Start();
    m_Item = FindWithTag(CLEAR_TARGET_TAG);
    m_TargetScale = Sensed().front()->LocalScale();
  }

  // Scales of 0.5, 1, 0.5, 1, 0.5 with four waits of 0.1 seconds between them, so the clear comes
  // about 0.4 seconds after the item is taken.
  Routine GetItemAnimation() {
    constexpr int BLINKS = 5;
    for (int blink = 0; blink < BLINKS; ++blink) {
      if (blink > 0) co_await Seconds(0.1f);
      const float scale = blink % 2 == 0 ? 0.5f : 1;
      Sensed().front()->SetLocalScale({scale, scale, 1});
    }
    GameClear();
  }

  State m_State = State::Waiting;
  Ref<SceneObject> m_Item;
  Vec3 m_TargetScale;
};

}  // namespace

void AddPowerUpQuestion(Registry& registry) { AddQuestions<PowerUp>(registry, {119}); }
