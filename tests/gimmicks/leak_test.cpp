/*
 * Plays the solutions of questions 1301 to 1380 and checks that an empty level opened after each
 * visit looks just like one opened before the first. Survey flattens shared state (gravity, time
 * step, drawing and input modes, field walls, pooled dots, component totals) into a map of
 * strings, so one comparison covers it all and a failure prints the entries that differ. Both
 * surveys have to follow the same Open() call, since the objects of the empty level are counted
 * too. State that Survey does not list goes unnoticed.
 */
#include <fmt/format.h>

#include <map>

#include "framework/input_manager_script.h"
#include "framework/touch_event_manager.h"
#include "gimmick_fixture.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/physics_draw_manager_script.h"

namespace {

constexpr int FIRST_GIMMICK_QUESTION = 1301;
constexpr int LAST_GIMMICK_QUESTION = 1380;

// What a question finds when it starts, by name.
using Surroundings = std::map<std::string, std::string>;

// Adds to both counters instead of setting them, so the caller starts them at zero. The object
// itself counts: a dot without children gives 1 object.
void CountTree(const SceneObject& object, int& objects, int& components) {
  ++objects;
  components += static_cast<int>(object.ComponentView().size());
  for (const SceneObject* child : object.ChildView()) CountTree(*child, objects, components);
}

// Every dot that differs from the others gets a line of its own.
void DescribeInk(Surroundings& found) {
  std::map<std::string, int> dots;
  for (const Ref<SceneObject>& dot : FindByName("ObjectPoolManager/DRAW_OBJ")->Children()) {
    const auto collider = dot->GetComponent<Collider>();
    int objects = 0;
    int components = 0;
    CountTree(*dot, objects, components);
    // The description is the key and the number of dots sharing it the value. One dot of 200 left
    // active gives two entries, 199 and 1, and a component that a gimmick added to a dot changes
    // its key as well.
    ++dots[fmt::format("dots: {} {}, active {}, solid {}, {} objects, {} components", dot->Name(),
                       dot->Tag(), dot->IsActive(), collider->IsEnabled() && !collider->IsTrigger(),
                       objects, components)];
  }
  for (const auto& [kind, count] : dots) found[kind] = std::to_string(count);
}

std::string DescribeWall(const char* tag) {
  const Ref<SceneObject> wall = FindWithTag(tag);
  // A lost wall becomes a value to compare, so it fails as a difference and not as a null
  // dereference.
  if (!wall) return "missing";
  const auto collider = wall->GetComponent<Collider>();
  const auto sprite = wall->GetComponent<SpriteRenderer>();
  return fmt::format("{} at {} {}, solid {}, friction {}, shown {}, white {}", wall->Path(),
                     wall->Position().x, wall->Position().y, collider->IsEnabled(),
                     collider->Material().friction, sprite->IsEnabled(),
                     sprite->GetColor() == Color::White());
}

Surroundings Survey() {
  const auto drawing = PhysicsDrawManagerScript::Instance();
  const auto gravity = GravityManagerScript::Instance();
  Surroundings found = {
      {"gravity", fmt::format("{} {} x{}, odd {}", Physics::Gravity().x, Physics::Gravity().y,
                              gravity->GravityScale(), gravity->IsAbnormalGravity())},
      {"physics step", std::to_string(Time::PhysicsStep())},
      {"mass scale", std::to_string(PhysicsDrawManagerScript::MassScale())},
      {"strokes", fmt::format("x{} on {}, bouncy {}, plain {}, white {}", drawing->drawScale,
                              drawing->ignoreDrawLayer.Name(), drawing->BouncinessMode(),
                              drawing->SpriteDefaultMode(), drawing->drawColor == Color::White())},
      {"can draw", std::to_string(drawing->IsValidDrawMode())},
      {"buttons locked", std::to_string(InputManagerScript::Instance()->IsInvalidMode())},
      {"modal touch layer", TouchEventManager::Instance()->modalLayer},
      {"bodies", std::to_string(FindComponents<Body>().size())},
      {"colliders", std::to_string(FindComponents<Collider>().size())},
      {"renderers", std::to_string(FindComponents<Renderer>().size())},
  };
  for (const char* tag : {FIELD_LEFT_TAG, FIELD_RIGHT_TAG, FIELD_BOTTOM_TAG}) {
    found[tag] = DescribeWall(tag);
  }
  DescribeInk(found);
  return found;
}

using Leaks = QuestionTest;

TEST_F(Leaks, NoGimmickQuestionLeavesAnythingToTheNext) {
  Open();
  const Surroundings fresh = Survey();

  for (const int number : QuestionNumbers({"all"})) {
    if (number < FIRST_GIMMICK_QUESTION || number > LAST_GIMMICK_QUESTION) continue;
    const QuestionFile question = QuestionFile::Load(number);
    // Left at its clear, and then again in the middle of play.
    int frames = QuestionRunner::MAX_FRAMES;
    for (int visit = 0; visit < 2; ++visit) {
      m_Runner.Open(question);
      m_Runner.Play(question.solution);
      m_Runner.RunToClear(frames);
      const int played = m_Runner.Frame();
      // Multiplied first, because 3 / 4 alone is 0 in integers. A question that clears at frame
      // 400 is left at frame 300 on the second visit.
      frames = played * 3 / 4;

      Open();
      // Stops at the first leak, because what one question left behind could still be there for
      // the next ones and put the blame on them.
      ASSERT_THAT(Survey(), testing::ContainerEq(fresh))
          << "after " << played << " frames of question " << number;
      ASSERT_EQ(m_Runner.ErrorCount(), 0) << "question " << number;
    }
  }
}

}  // namespace
