/*
 * Clears a question once a required number of different objects have passed its contact test. The
 * registration at the end ties question numbers to rules; starting a question settles how many
 * objects it needs, each contact then runs through the rule, and the list of counted objects grows
 * until a retry undoes the marks and empties it. The same list serves as the guard against
 * counting twice and as the record of what to unmark.
 */
#include "stages/first/arrivals.h"

#include "engine/graphics/renderer.h"
#include "framework/system_language_manager.h"
#include "stages/first/families.h"
#include "stages/first/stand_still.h"

namespace {

void Whiten(Ref<SceneObject> object) { Paint(object, Color::White()); }

// A rule's mark is a plain function pointer and cannot capture its question, so the colour is read
// from the current question at the moment of contact.
void PaintOther(const Contact& contact) { Paint(contact.other, QuestionBase::Current()->m_Color); }

// Switches only the renderer, so the object and its other components stay as they are. The object
// must have a SpriteRenderer.
void ShowSprite(Ref<SceneObject> object, bool shown) {
  object->GetComponent<SpriteRenderer>()->SetEnabled(shown);
}

// Each of a pair of targets meets the goal or the wall on the far side.
ContactTest CrossesOver(const char* left_side_tag, const char* right_side_tag) {
  // Nothing is tested here: the operators build a test that runs later, at each contact. An object
  // with the left tag passes only against the right side's tag, and the reverse, so touching its
  // own side counts for nothing.
  return (OwnTag(LEFT_CHECK_TARGET_TAG) && OtherTag(right_side_tag)) ||
         (OwnTag(RIGHT_CHECK_TARGET_TAG) && OtherTag(left_side_tag));
}

// The Japanese title of this question is set further left.
class Crossing : public HoldsPartsAgain<Arrivals> {
 public:
  using HoldsPartsAgain::HoldsPartsAgain;

 private:
  void Start() override {
    Arrivals::Start();
    if (SystemLanguageManager::IsJapanese()) FindByName(TEXT_AREA_NAME)->SetPosition({-0.83f, 0});
  }
};

}  // namespace

void Arrivals::Start() {
  FirstEraQuestion::Start();
  // Replaces the 0 of EVERY_TARGET by the number of targets found now; targets that appear later
  // do not raise it. If none are found it stays 0, which no count reaches, since the first arrival
  // already makes it 1.
  if (m_Rule.required == EVERY_TARGET) m_Rule.required = std::ssize(Targets()());
}

void Arrivals::OnContact(const Contact& contact) {
  if (contact.moment != m_Rule.moment || !m_Rule.test(contact)) return;
  const Ref<SceneObject> object = contact.On(m_Rule.counted);
  // A repeated contact ends here, before the mark, so an object that bounces in and out is counted
  // and marked once.
  if (std::ranges::find(m_Counted, object) != m_Counted.end()) return;
  m_Counted.push_back(object);
  if (m_Rule.mark) m_Rule.mark(contact);
  // Equality makes the clear fire once per attempt: with 5 required, the fifth object calls
  // GameClear, and a sixth makes the count 6 and does nothing.
  if (std::ssize(m_Counted) == m_Rule.required) GameClear();
}

void Arrivals::ResetQuestion() {
  FirstEraQuestion::ResetQuestion();
  if (m_Rule.unmark) {
    // Must run before the list is cleared, as the list alone tells which objects were marked.
    for (const Ref<SceneObject> object : m_Counted) m_Rule.unmark(object);
    // Reaches objects that were never counted. One that is in both groups is unmarked twice, so
    // unmark has to bear repetition, as setting a fixed colour does.
    for (const Ref<SceneObject> object : m_Rule.unmark_too()) m_Rule.unmark(object);
  }
  m_Counted.clear();
}

void AddArrivalQuestions(Registry& registry) {
  const auto add = [&](const std::vector<int>& questions, const Arrivals::Rule& rule) {
    AddQuestions<Arrivals>(registry, questions, rule);
  };
  const ContactTest target = OtherTag(CHECK_TARGET_TAG);

  // Several targets into one place.
  add({9, 125}, {.opening = {.sensors = Area()}, .test = target, .required = 5});
  add({174}, {.opening = {.gravity = Gravity::RIGHT, .sensors = Area()},
              .test = target,
              .required = 5,
              .mark = PaintOther,
              .unmark = Whiten,
              .unmark_too = Targets()});
  add({70}, {.opening = {.paint = Targets(), .sensors = Goal()}, .test = target, .required = 4});
  // No number is given, so every target found at the start has to arrive, where question 70 above
  // names 4.
  add({227}, {.opening = {.paint = Targets(), .sensors = Goal()}, .test = GoalMeetsTarget()});
  // Counting the own side means three different objects must each touch the clear target; one
  // object touching it three times counts as one.
  add({187}, {.opening = {.paint = Target()},
              .test = OtherTag(CLEAR_TARGET_TAG),
              .counted = Side::Own,
              .required = 3});
  add({247}, {.opening = {Gravity::ZERO_GRAVITY, {}, Targets(), Targets().Parents()},
              .test = TargetMeetsGoal(),
              .counted = Side::Own,
              .mark =
                  [](const Contact& contact) {
                    Paint(contact.own, {1, 0, 0, 1});
                  },
              .unmark = Whiten,
              .unmark_too = Targets()});

  // One target to several places.
  add({186}, {.opening = {.paint = Target()},
              .test = (OwnTag(LEFT_CLEAR_TARGET_TAG) || OwnTag(RIGHT_CLEAR_TARGET_TAG)) && target,
              .counted = Side::Own,
              .required = 2,
              .mark = [](const Contact& contact) { ShowSprite(contact.own, false); },
              .unmark = [](Ref<SceneObject> area) { ShowSprite(area, true); }});
  // The goals are counted, so one target has to visit four different ones. The mark does not save
  // the colour it covers, which is why unmark writes it out in full.
  add({238}, {.opening = {.paint = Target(), .sensors = Target()},
              .test = TargetMeetsGoal(),
              .required = 4,
              .mark = [](const Contact& contact) { Paint(contact.other, Color::Black()); },
              .unmark =
                  [](Ref<SceneObject> goal) {
                    Paint(goal, {0.52f, 0.13f, 0.3f, 1});
                  }});
  // The walls are counted, not the hits: two hits on the left wall give 1, and the right wall is
  // still needed.
  add({147}, {.opening = {.paint = Target(), .sensors = Target()},
              .moment = Moment::CollisionEnter,
              .test = OtherTag(FIELD_LEFT_TAG) || OtherTag(FIELD_RIGHT_TAG),
              .required = 2,
              .mark = [](const Contact& contact) { Highlight(contact.other); }});

  // Two targets, each to a place of its own.
  add({95}, {.opening = {.sensors = Targets()},
             .moment = Moment::CollisionEnter,
             .test = (OwnName("red") && OtherTag(FIELD_RIGHT_TAG)) ||
                     (OwnName("white") && OtherTag(FIELD_LEFT_TAG)),
             .required = 2});
  // These tests compare object names, "(Clone)" included, so renaming an object in the scene stops
  // its contact from counting.
  add({28}, {.opening = {.paint = Targets(), .sensors = Targets()},
             .test = (OwnName("Sphere(Clone)") && OtherName("collider_left")) ||
                     (OwnName("parts_stick_short") && OtherName("collider_right")),
             .required = 2});
  AddStandStill<Crossing>(
      registry, {190}, AtGoal::Report,
      Arrivals::Rule{.test = CrossesOver(LEFT_CLEAR_TARGET_TAG, RIGHT_CLEAR_TARGET_TAG),
                     .counted = Side::Own,
                     .required = 2});
  // Counts the walls, unlike 190, which counts the objects that cross. PaintOther colours the
  // wall, and unmark is given the counted object, so both must mean the same side for a retry to
  // whiten what was painted.
  AddStandStill<HoldsPartsAgain<Arrivals>>(
      registry, {218}, AtGoal::Clear,
      Arrivals::Rule{.moment = Moment::CollisionEnter,
                     .test = CrossesOver(FIELD_LEFT_TAG, FIELD_RIGHT_TAG),
                     .required = 2,
                     .mark = PaintOther,
                     .unmark = Whiten});
}
