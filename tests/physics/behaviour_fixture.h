/*
 * Opens a question from JSON objects, retries it and looks up its parts by name; Place comes
 * first, since the other helpers work on the open question.
 */
#pragma once

#include <string>

#include "engine/graphics/renderer.h"
#include "engine/physics/physics.h"
#include "physics/behaviour_util.h"
#include "support/question_fixture.h"

using namespace jp::co::vesko::physics;

class BehaviourTest : public QuestionTest {
 protected:
  // Opens a question with these objects, given as the elements of a JSON list.
  void Place(const std::string& objects) {
    Open(R"({"layer": "QuestionLayer", "children": [)" + objects + "]}");
  }

  void Retry() { ASSERT_TRUE(m_Runner.Retry()); }

  // The named object must exist, but a missing component comes back as an empty Ref that tests can
  // check.
  template <class T>
  static Ref<T> Get(std::string_view name) {
    return FindByName(name)->GetComponent<T>();
  }

  static int DotsInUse() {
    return static_cast<int>(std::ranges::count_if(
        FindComponents<Collider>(),
        [](const Ref<Collider>& collider) { return collider->Name().starts_with("Sphere"); }));
  }
};
