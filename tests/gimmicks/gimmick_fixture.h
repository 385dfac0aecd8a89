#pragma once

#include <gmock/gmock.h>

#include <string>

#include "engine/graphics/renderer.h"
#include "engine/physics/physics.h"
#include "support/question_fixture.h"

MATCHER_P2(IsAbout, x, y, "") { return Distance(arg, Vec2(x, y)) < 2e-3f; }

// Questions without gravity, whose bodies the test moves by hand.
class GimmickTest : public QuestionTest {
 protected:
  // `children` are the JSON of the root's children, `root` more members of the root, each followed
  // by a comma.
  void OpenWith(const std::string& children, const std::string& root = "") {
    Open(R"({"layer": "QuestionLayer", "DefaultGravitySetter": {"gravity": [0, 0]}, )" + root +
         R"("children": [)" + children + "]}");
  }

  // A body of mass 2 with one small circle. `more` are members of the circle's object.
  static std::string Ball(const std::string& name, Vec2 at, const std::string& tag = "check_target",
                          const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "tag": "question_root", "Body": {"mass": 2}, )" +
           R"("position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
           R"(], "children": [{"name": ")" + name + R"(Hull", "tag": ")" + tag + R"(", )" + more +
           R"("shape": {"circle": 0.2}}]})";
  }

  template <class T>
  static Ref<T> Of(std::string_view name) {
    return FindByName(name)->GetComponent<T>();
  }
  static Vec2 PlaceOf(std::string_view name) { return FindByName(name)->Position().XY(); }
  static Vec2 VelocityOf(std::string_view name) { return Of<Body>(name)->Velocity(); }
  static Color ColorOf(std::string_view name) { return Of<SpriteRenderer>(name)->GetColor(); }
  static Ref<SceneObject> LastStroke() {
    const auto strokes = QuestionRunner::FinishedStrokes();
    return strokes.empty() ? nullptr : strokes.back();
  }

  void Move(std::string_view name, Vec2 to, int frames = 2) {
    FindByName(name)->SetPosition(to);
    Step(frames);
  }
  void Retry() { ASSERT_TRUE(m_Runner.Retry()); }
};
