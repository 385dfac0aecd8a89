// Questions 258 to 600 state their clear to a judge, whose elements watch contacts. Most of them
// are one row: the judge's set-up, elements built by hand, and a few extras around them.
//
//   {.question = 264, .sensor = Enters(), .extras = {RopeOn(Target())}},
//   {.question = 303, .wall = Touches(FIELD_BOTTOM_TAG), .elements = {{.objects = Items(), ...}}},
//
// The first frame sets the gravity, runs the base start and the row's early extras, creates the
// judge (or takes the scene's), builds the set-up and then the elements in the row's order, then
// runs the extras. A retry resets the judge (and with it
// every element), then runs the rows' question reset actions, then whatever stand-still holders and
// ropes registered in their own first frames.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/registry.h"
#include "engine/scene/routine.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/question_judge_manager.h"
#include "stages/first/contact_rules.h"

using CollisionType = EventTarget::CollisionType;
using CompareType = QuestionElement::CompareType;

// Required numbers that depend on the scene, read at the first frame.
inline constexpr int EVERY_TARGET = -1;  // as many as there are "check_target" objects
inline constexpr int MOST_TARGETS = -2;  // seven in ten of them, rounded down
inline constexpr int EVERY_ITEM = -3;    // as many as there are "quest_item" objects
inline constexpr int EVERY_GOAL = -4;    // as many as there are "clear_target" objects
// Two in five of the "check_target" objects, rounded down.
inline constexpr int TWO_FIFTHS_OF_TARGETS = -40;

class JudgeQuestion;

// An element's contact that reached its required number, or took it back.
struct Touch {
  JudgeQuestion& question;
  QuestionElement& element;
  SceneObject& it;     // the element's own object
  SceneObject& other;  // the object of the collider that touched it
};
using TouchAction = std::function<void(const Touch&)>;
// What an element's object undergoes at a retry.
using ObjectAction = std::function<void(JudgeQuestion&, SceneObject& it)>;
using Extra = std::function<void(JudgeQuestion&)>;

struct Compare {
  CompareType type = CompareType::TAG;
  std::string mine = CLEAR_TARGET_TAG;  // empty: whatever the object carries at the first frame
  std::string target = CHECK_TARGET_TAG;
  // When given, the target is the tag that the object of this name carries at the first frame.
  std::string target_tag_of;
};

// What an element's clear does to the scene, and how a retry undoes it. The objects that `subject`
// picks at the clear are acted on, and the same objects are put back at the next retry, or when the
// question is left (some belong to the field, which outlives it).
using Subject = std::function<Objects(const Touch&)>;
struct Reaction {
  Subject subject;
  ObjectAction act;
  ObjectAction undo;
};

struct RotationLimit {
  float base = 0;
  float range = 360;  // degrees either side
};

// One element on each object that `objects` finds.
struct ElementRow {
  Pick objects;
  CollisionType event = CollisionType::TRIGGER_ENTER;
  bool undo_on_exit = false;
  int required = 1;
  Compare compare;
  bool default_clear = false;  // holds until something counts
  bool delayed_enter = false;
  bool at_least = false;
  bool ignore_already_hit = false;
  std::optional<RotationLimit> rotation;
  bool no_contacts = false;  // only code decides whether it holds
  // Asked every frame, for an element that holds while this is true of its object.
  std::function<bool(SceneObject& it)> poll;
  // Listeners of the row's own that decide whether it holds; its counting is dropped.
  std::function<void(JudgeQuestion&, QuestionElement&)> rule;
  // Holds from the first frame and again after each retry, until a contact turns it.
  bool starts_holding = false;
  std::vector<Reaction> reactions;
  TouchAction on_clear;
  ObjectAction on_reset;           // while the judge resets the element
  ObjectAction on_question_reset;  // after the judge's reset
  bool in_judge = true;
};

// The one-line set-up on the first "clear_target", which counts "check_target" objects.
struct Sensor {
  CollisionType kind = CollisionType::TRIGGER_ENTER;
  bool count_down = false;  // also undoes a count when the object goes back
  int required = 1;
  TouchAction on_clear;  // after the set-up's own
  std::vector<Reaction> reactions;
};

// The one-line set-up on the first "check_target", which must meet a wall. The wall turns magenta.
struct WallTouch {
  std::string wall;
  TouchAction on_clear;  // after the set-up's own
  CollisionType kind = CollisionType::COLLISION_ENTER;
};

enum class JudgeSource {
  Created,
  Scene,  // the first judge on the question's root, as the scene sets it up; made when none is
};

struct JudgeRow {
  int question = 0;
  std::optional<GravityManagerScript::Gravity> gravity;  // set before the base start
  std::vector<Extra> early;                              // before the judge is made
  JudgeSource judge = JudgeSource::Created;
  std::optional<Sensor> sensor;
  std::optional<WallTouch> wall;
  std::vector<ElementRow> elements;
  bool count_down = false;  // the judge's, for rows whose elements do not ask for it
  std::vector<Extra> extras;
  Extra on_judge_clear;  // the judge's one clear listener; the judge still clears by itself
  Extra on_question_reset;
};

constexpr bool COUNT_DOWN = true;
constexpr auto ZERO_GRAVITY = GravityManagerScript::Gravity::ZERO_GRAVITY;

inline Sensor Enters(bool count_down = false, int required = 1) {
  return {CollisionType::TRIGGER_ENTER, count_down, required};
}
inline Sensor Leaves(bool count_down = COUNT_DOWN, int required = 1) {
  return {CollisionType::TRIGGER_EXIT, count_down, required};
}
inline Sensor Strikes(int required = 1) {
  return {CollisionType::COLLISION_ENTER, false, required};
}
inline WallTouch Touches(std::string wall, CollisionType kind = CollisionType::COLLISION_ENTER) {
  return {.wall = std::move(wall), .kind = kind};
}

class JudgeQuestion : public QuestionBase {
 public:
  explicit JudgeQuestion(JudgeRow row) : m_Row(std::move(row)) {}

  QuestionJudgeManager& Judge() const { return *m_Judge; }
  // The element of the one-line set-up; empty when the row has none.
  Ref<QuestionElement> SetUpElement() const { return m_SetUpElement; }
  // Elements in the order they were built, the set-up's first.
  const std::vector<Ref<QuestionElement>>& Elements() const { return m_Elements; }

 protected:
  void Start() override;

  // For an element that counts by itself: a retry reports standing contacts to it.
  void Count(Ref<QuestionElement> element);

 private:
  void Build(const ElementRow& row);
  void React(QuestionElement& element, const Reaction& reaction);
  void ReportStandingContacts();

  JudgeRow m_Row;
  Ref<QuestionJudgeManager> m_Judge;
  Ref<QuestionElement> m_SetUpElement;
  std::vector<Ref<QuestionElement>> m_Elements;
  std::vector<Ref<QuestionElement>> m_SelfCounting;
};

// The picks most rows name.
inline Pick Target() { return Pick::First(CHECK_TARGET_TAG); }
inline Pick Targets() { return Pick::Each(CHECK_TARGET_TAG); }
inline Pick Goal() { return Pick::First(CLEAR_TARGET_TAG); }
inline Pick Goals() { return Pick::Each(CLEAR_TARGET_TAG); }
inline Pick Item() { return Pick::First(QUEST_ITEM_TAG); }
inline Pick Items() { return Pick::Each(QUEST_ITEM_TAG); }
// The question's root, for an element that code decides.
inline Pick StageRoot() { return Pick::First(QUEST_MAIN_TAG); }
// Those whose parent carries a spring joint.
Pick OnSpringParents(Pick objects);
// Those whose body's object carries an anchored joint.
Pick OnJointedBodies(Pick objects);

// Scenes number their objects: Numbered("Collider", 0) is "Collider0".
std::string Numbered(const std::string& name, int number);
// The object named name + first must overlap the one named name + (first + 1).
ElementRow NamedPair(const std::string& name, int first);
// Its sprite and its first collider, on or off; the object stays in the scene.
void ShowSpriteAndCollider(SceneObject& object, bool shown);
// A collider of a stroke: its object's parent is the stroke's root.
bool IsStrokeDot(const Collider& collider);
// The first collider on or below the object whose outline is a polygon; empty when there is none.
Ref<Collider> FirstPolygonCollider(SceneObject& object);
// What a ray met: the object of the collider's body, or the collider's own when it has none.
SceneObject& HitObject(const CastHit& hit);

// Extras.
struct Rope {
  std::optional<float> width;
  std::optional<Color> color;
  std::optional<float> max_distance;  // beyond which it snaps
  std::optional<int> order;
};
// A rope along the first anchored joint of each object's body.
Extra RopeOn(Pick objects, Rope rope = {});
enum class ReleaseColour { Own, FirstInClearColour, AllInClearColour };
// Held still, in yellow, until a stroke touches it.
Extra StandStill(std::string tag, ReleaseColour release = ReleaseColour::Own);
// As StandStill, but the first of them turns `color` when released.
Extra StandStill(std::string tag, Color first_release);
// Held still until anything touches it, without colour.
Extra MovableStandStill(std::string tag);
Extra TextAt(Vec3 position);
Extra TextColour(Color color);
// The body on each object itself, not above it.
Extra MadeDynamic(Pick objects);
Extra PaintEach(Pick objects, Color color);
// Off while the question is played, and on again when it is left.
Extra CollidersOffWhilePlayed(Pick walls);
Extra InactiveWhilePlayed(Pick walls);
// For strokes drawn from then on.
Extra DrawColour(Color color);
Extra BouncyStrokes();
// The first sprite of each, until the question is left; white then.
Extra ColourWhilePlayed(Pick objects, Color color);
Extra PhysicsStepWhilePlayed(float seconds);
// `look` each frame while the question is played, on a hub of the question's own.
Extra EveryFrame(std::function<void(JudgeQuestion&)> look);
// A force (and a turn) on each object's body over the next step, at the start and after each retry.
Extra PushedAtEachStart(Pick objects, Vec2 force, float torque = 0);

// Holds the judge's clear back while `effect` plays with the input locked; the question clears as
// it ends. For `on_judge_clear`.
Extra PlayBeforeClear(std::function<Routine(JudgeQuestion&)> effect);
// For such an effect: starts something that calls back once, and waits for that.
Routine UntilCalledBack(std::function<void(Action<>)> start);

// Whom a reaction acts on.
Subject It();
Subject Other();
Subject ParentOf(Subject subject);
Subject ObjectNamed(std::string name);
Subject FirstTagged(std::string tag);

// Stock reactions, each undone at a retry.
Reaction Paint(Subject subject);  // the clear colour; white again
Reaction Paint(Subject subject, Color color);
Reaction PaintTree(Subject subject);  // every sprite on and below the object
Reaction Hide(Subject subject);       // its sprite and first collider
Reaction SwitchColliders(Subject subject, bool on);
Reaction Hold(Subject subject);     // the nearest body turns kinematic; dynamic again
Reaction Release(Subject subject);  // and the other way round
Reaction Trigger(Subject subject, std::string name);  // of its animator
Reaction PlayParticles(Subject subject);
Reaction CutRope(Subject subject);
// Switches a component of its on or off.
template <class T>
Reaction Switch(Subject subject, bool on) {
  const auto set = [](bool enabled) {
    return [enabled](JudgeQuestion&, SceneObject& it) {
      if (const Ref<T> component = it.GetComponent<T>()) component->SetEnabled(enabled);
    };
  };
  return {std::move(subject), set(on), set(!on)};
}
Reaction IgnoreCollisions(Subject subject, std::string with_name);
Reaction MoveHeader(Vec3 position);

// Stock actions.
void PaintIt(const Touch& touch);      // the clear colour
void PaintOther(const Touch& touch);   // the clear colour
void FreezeOther(const Touch& touch);  // its body stops and turns kinematic
void HideItsSprite(const Touch& touch);
void ShowItsSprite(JudgeQuestion&, SceneObject& it);
void WhitenIt(JudgeQuestion&, SceneObject& it);

// Registers each row as "Question<N>".
void AddJudgeRows(Registry& registry, std::vector<JudgeRow> rows);
