/*
 * Builds the small function objects from which question rules are put together, and keeps the
 * state that contacts leave behind. A Pick or ContactTest only stores its search or check, which
 * runs anew at each call; combined ones hold copies of their parts, so they outlive the
 * temporaries they were made from. ContactFlag and Occupants run each contact through such a test
 * and remember the outcome until the matching exit.
 */
#include "stages/first/contact_rules.h"

#include "framework/extend_util.h"
#include "puzzle/vocabulary.h"

Pick Pick::First(std::string tag) {
  return Pick([tag] { return Objects{FindWithTag(tag)}; });
}

Pick Pick::Each(std::string tag) {
  return Pick([tag] { return FindAllWithTag(tag); });
}

Pick Pick::Named(std::string name) {
  return Pick([name] { return Objects{FindByName(name)}; });
}

// Siblings yield their common parent once each, and an empty Ref in the list fails here, as its
// parent is asked for.
Pick Pick::Parents() const {
  return Pick([children = *this] {
    Objects objects = children();
    for (Ref<SceneObject>& object : objects) object = object->Parent();
    return objects;
  });
}

// Keeps the order and any duplicates: an object found by both picks is listed twice.
Pick Pick::operator+(const Pick& more) const {
  return Pick([first = *this, more] {
    Objects objects = first();
    for (const Ref<SceneObject> object : more()) objects.push_back(object);
    return objects;
  });
}

ContactTest ContactTest::operator!() const {
  return ContactTest([test = *this](const Contact& c) { return !test(c); });
}

ContactTest ContactTest::operator&&(const ContactTest& other) const {
  return ContactTest([test = *this, other](const Contact& c) { return test(c) && other(c); });
}

ContactTest ContactTest::operator||(const ContactTest& other) const {
  return ContactTest([test = *this, other](const Contact& c) { return test(c) || other(c); });
}

ContactTest OwnTag(std::string tag) {
  return ContactTest([tag](const Contact& c) { return c.own.HasTag(tag); });
}

ContactTest OwnName(std::string name) {
  return ContactTest([name](const Contact& c) { return c.own.Name() == name; });
}

ContactTest OtherTag(std::string tag) {
  return ContactTest([tag](const Contact& c) { return c.other.HasTag(tag); });
}

ContactTest OtherName(std::string name) {
  return ContactTest([name](const Contact& c) { return c.other.Name() == name; });
}

ContactTest OtherLayer(std::string layer) {
  return ContactTest([layer](const Contact& c) { return c.other.GetLayer() == layer; });
}

// An object without a parent fails the test.
ContactTest OtherParentTag(std::string tag) {
  return ContactTest(
      [tag](const Contact& c) { return c.other.Parent() && c.other.Parent()->HasTag(tag); });
}

ContactTest OtherBodyTag(std::string tag) {
  return ContactTest([tag](const Contact& c) { return c.other_body.HasTag(tag); });
}

ContactTest GoalMeetsTarget() { return OwnTag(CLEAR_TARGET_TAG) && OtherTag(CHECK_TARGET_TAG); }

ContactTest TargetMeetsGoal() { return OwnTag(CHECK_TARGET_TAG) && OtherTag(CLEAR_TARGET_TAG); }

ContactTest MeetsFloor() { return OtherTag(FIELD_BOTTOM_TAG); }

// The exit has to pass the test too, so an unrelated object's leaving changes nothing. Contacts
// are not counted: if two targets enter and one leaves, the flag is off.
bool ContactFlag::Feed(const Contact& contact) {
  if (contact.moment != m_Begins && contact.moment != ExitOf(m_Begins)) return false;
  if (!m_Test(contact)) return false;
  on = contact.moment == m_Begins;
  return true;
}

// Ids form a set, so an object that enters twice counts once and is gone after its first exit. The
// result is true even when the set stays the same.
bool Occupants::Feed(const Contact& contact) {
  const bool enters = contact.moment == Moment::TriggerEnter;
  if ((!enters && contact.moment != Moment::TriggerExit) || !m_Test(contact)) return false;
  const int id = contact.On(m_Side).InstanceId();
  if (enters) {
    m_Ids.insert(id);
  } else {
    m_Ids.erase(id);
  }
  return true;
}

// With center 90 and tolerance 5, both 85 and 95 pass.
bool IsAngleNear(float degrees, float center, float tolerance) {
  return std::abs(DeltaAngle(center, degrees)) <= tolerance;
}

bool StandsStraight(const SceneObject& object) {
  return ExtendUtil::CorrectRotation(object.LocalAngle()) < 3;
}
