// The words in which first-era questions state their rules: which objects, and which contacts.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

using Objects = std::vector<Ref<SceneObject>>;

// Finds objects in the running question. An empty Pick finds none. Where one object is wanted and
// the scene lacks it, the list holds an empty Ref, so the mistake shows at its first use.
class Pick {
 public:
  Pick() = default;
  explicit Pick(std::function<Objects()> find) : m_Find(std::move(find)) {}

  static Pick First(std::string tag);
  static Pick Each(std::string tag);
  static Pick Named(std::string name);

  Pick Parents() const;
  Pick operator+(const Pick& more) const;
  Objects operator()() const { return m_Find ? m_Find() : Objects(); }

 private:
  std::function<Objects()> m_Find;
};

enum class Moment {
  CollisionEnter,
  CollisionStay,
  CollisionExit,
  TriggerEnter,
  TriggerStay,
  TriggerExit,
};

// The moment at which a contact of the same kind ends.
constexpr Moment ExitOf(Moment moment) {
  return moment < Moment::TriggerEnter ? Moment::CollisionExit : Moment::TriggerExit;
}

enum class Side { Own, Other };

// What a sensor on `own` has felt.
struct Contact {
  SceneObject& On(Side side) const { return side == Side::Own ? own : other; }

  Moment moment;
  SceneObject& own;
  SceneObject& other;       // the other collider's object
  SceneObject& other_body;  // its body's; for a trigger or a static collider, the same
};

// Says whether a contact counts. An empty test passes every contact.
class ContactTest {
 public:
  ContactTest() = default;
  explicit ContactTest(std::function<bool(const Contact&)> test) : m_Test(std::move(test)) {}

  bool operator()(const Contact& contact) const { return !m_Test || m_Test(contact); }
  ContactTest operator!() const;
  ContactTest operator&&(const ContactTest& other) const;
  ContactTest operator||(const ContactTest& other) const;

 private:
  std::function<bool(const Contact&)> m_Test;
};

ContactTest OwnTag(std::string tag);
ContactTest OwnName(std::string name);
ContactTest OtherTag(std::string tag);
ContactTest OtherName(std::string name);
ContactTest OtherLayer(std::string layer);
ContactTest OtherParentTag(std::string tag);
ContactTest OtherBodyTag(std::string tag);
// As the goal feels a target, and as a target feels the goal.
ContactTest GoalMeetsTarget();
ContactTest TargetMeetsGoal();
ContactTest MeetsFloor();

// On from a qualifying contact's beginning until the end of any such contact.
class ContactFlag {
 public:
  ContactFlag(Moment begins, ContactTest test) : m_Begins(begins), m_Test(std::move(test)) {}

  // Says whether the contact concerned this flag.
  bool Feed(const Contact& contact);

  bool on = false;

 private:
  Moment m_Begins;
  ContactTest m_Test;
};

// The objects, on one side of qualifying trigger contacts, that have entered and not left since.
class Occupants {
 public:
  Occupants(Side side, ContactTest test) : m_Side(side), m_Test(std::move(test)) {}

  // Says whether the contact concerned these occupants.
  bool Feed(const Contact& contact);
  int Count() const { return static_cast<int>(m_Ids.size()); }
  void Clear() { m_Ids.clear(); }

 private:
  Side m_Side;
  ContactTest m_Test;
  std::set<int> m_Ids;
};

// Both bounds included.
bool IsAngleNear(float degrees, float center, float tolerance);

// Less than three degrees from its parent's upright.
bool StandsStraight(const SceneObject& object);
