// Questions that clear when every one of several objects is done: touched, struck away or occupied.
#include "engine/graphics/renderer.h"
#include "stages/first/families.h"
#include "stages/first/first_era_question.h"

namespace {

// Keeps the ids of the objects that are done and clears once every object in m_Objects is among
// them. OnContact filters the contacts and passes strikes to Strike, which applies the effect;
// Restore undoes it at a retry.
class EveryTarget : public FirstEraQuestion {
 public:
  // What a qualifying contact does to the object that felt it.
  enum class Effect {
    Paint,
    Vanish,
    PaintThenVanish,  // it takes two
    WhileItLasts,     // the object is done until the contact ends
  };

  struct Rule {
    Opening opening;
    Moment moment = Moment::TriggerEnter;
    ContactTest test;
    Effect effect = Effect::Vanish;
    // Used only when the opening yields no sensed objects.
    Pick placed;                 // objects that have their sensor from the scene
    std::optional<Color> paint;  // in place of the clear colour
  };

  // The base is initialised before m_Rule, so the opening is read before the rule is moved from.
  EveryTarget(int number, Rule rule)
      : FirstEraQuestion(number, rule.opening), m_Rule(std::move(rule)) {}

  void OnContact(const Contact& contact) override {
    // Also true when the rule's own moment is an exit, since ExitOf(CollisionExit) is
    // CollisionExit. Such a contact goes on to the strike branch below, not to the erasing one.
    const bool ends = contact.moment == ExitOf(m_Rule.moment);
    if ((contact.moment != m_Rule.moment && !ends) || !m_Rule.test(contact)) return;
    if (contact.moment == m_Rule.moment) {
      // A retry's own move tears contacts apart; that is no strike.
      if (!ends || m_StepsSinceRetry != 1) Strike(contact.own);
    } else if (m_Rule.effect == Effect::WhileItLasts) {
      m_Done.erase(contact.own.InstanceId());
    }
  }

  void ResetQuestion() override {
    FirstEraQuestion::ResetQuestion();
    // The next PhysicsUpdate makes this 1, and exits felt during that step are ignored; from 2 on
    // they strike again. Rules that begin with an enter are not held back.
    m_StepsSinceRetry = 0;
    for (const Ref<SceneObject> object : Sensed()) Restore(*object);
    // Restore has just dropped every sensed object from the done set, though its contact may still
    // last. This has to come after the loop, or the loop could erase what the new reports add.
    if (m_Rule.effect == Effect::WhileItLasts) ReportContactsAgain();
  }

 private:
  void Start() override {
    FirstEraQuestion::Start();
    m_Objects = Sensed().empty() ? m_Rule.placed() : Sensed();
    if (m_Rule.effect != Effect::PaintThenVanish) return;
    // Strike takes white to mean "not yet struck", so the objects have to start white.
    for (const Ref<SceneObject> object : m_Objects) Paint(object, Color::White());
  }

  void PhysicsUpdate() override { ++m_StepsSinceRetry; }

  void Update() override {
    const auto is_done = [&](Ref<SceneObject> object) {
      return m_Done.contains(object->InstanceId());
    };
    // With no objects at all this holds at once, so a rule has to find at least one.
    if (std::ranges::all_of(m_Objects, is_done)) GameClear();
  }

  void Strike(SceneObject& object) {
    // The first strike finds white, paints the object and returns without marking it done. The
    // second finds another colour, marks it and hides it. This works only while the paint colour
    // itself is not white.
    if (m_Rule.effect == Effect::PaintThenVanish &&
        object.GetComponent<SpriteRenderer>()->GetColor() == Color::White()) {
      return Paint(object, PaintColour());
    }
    m_Done.insert(object.InstanceId());
    if (m_Rule.effect == Effect::Paint) {
      Paint(object, PaintColour());
    } else if (m_Rule.effect != Effect::WhileItLasts) {
      object.SetActive(false);
    }
  }

  Color PaintColour() const { return m_Rule.paint.value_or(m_Color); }

  void Restore(SceneObject& object) {
    m_Done.erase(object.InstanceId());
    object.SetActive(true);
    if (m_Rule.effect == Effect::Paint || m_Rule.effect == Effect::PaintThenVanish) {
      Paint(object, Color::White());
    }
  }

  Rule m_Rule;
  Objects m_Objects;
  std::set<int> m_Done;  // instance ids
  int m_StepsSinceRetry = 0;
};

}  // namespace

void AddEveryTargetQuestions(Registry& registry) {
  using Effect = EveryTarget::Effect;
  const auto add = [&](const std::vector<int>& questions, const EveryTarget::Rule& rule) {
    AddQuestions<EveryTarget>(registry, questions, rule);
  };
  const Opening targets{.sensors = Targets()};
  const Opening bouncing{.sensors = Targets(), .bouncing_strokes = true};

  add({78, 86}, {.opening = {.sensors = Targets(), .release = Pick::First(QUEST_ROOT_TAG)},
                 .test = OtherTag(CHECK_AREA_TAG),
                 .effect = Effect::Paint,
                 // A shade bluer than the clear colour; both show as magenta.
                 .paint = Color{255, 0, 103, 1}});
  add({101, 106},
      {{.sensors = Pick::Each(CLEAR_TARGET_TAG)}, Moment::CollisionEnter, {}, Effect::Paint});
  // Any trigger strikes a target, except one on an object of this name.
  add({103, 118}, {.opening = targets, .test = !OtherName("SphereCheck(Clone)")});
  add({108}, {.opening = targets});
  add({184, 594}, {.opening = {.gravity = Gravity::ZERO_GRAVITY, .sensors = Targets()},
                   .test = OtherTag(CLEAR_TARGET_TAG)});
  add({104}, {{.paint = Targets(), .sensors = Targets(), .bouncing_strokes = true},
              Moment::CollisionExit});
  add({114}, {bouncing, Moment::CollisionExit});
  add({109}, {bouncing, Moment::CollisionExit, {}, Effect::PaintThenVanish});
  add({92}, {{.paint = Targets(), .sensors = Targets()},
             Moment::CollisionEnter,
             MeetsFloor(),
             Effect::WhileItLasts});
  // Has no opening, so the goals come from the placed pick, and the test checks that the contact
  // was felt by a goal.
  add({166}, {.test = GoalMeetsTarget(),
              .effect = Effect::WhileItLasts,
              .placed = Pick::Each(CLEAR_TARGET_TAG)});
}
