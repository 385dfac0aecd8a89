// Tests of a question's rule. They move things by hand, in small scenes in which nothing falls.
#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/graphics/renderer.h"
#include "support/question_fixture.h"

class RuleTest : public QuestionTest {
 protected:
  static constexpr int WHOLE_COUNT_DOWN = 200;  // frames
  // Where a piece presses against a wall, and where it meets nothing.
  static constexpr Vec2 AT_LEFT_WALL = {-6.005f, 0};
  static constexpr Vec2 AT_RIGHT_WALL = {6.005f, 0};
  static constexpr Vec2 ON_FLOOR = {0, -4.005f};
  static constexpr Vec2 ALOFT = {0, 3};

  // A square of side 1 on a weightless body of its own. `more` is further members of its JSON.
  static std::string Piece(std::string_view name, std::string_view tag, Vec2 at,
                           std::string_view more = "") {
    return fmt::format(
        R"({{"name": "Body", "tag": "question_root", "position": [{}, {}],
             "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
             "children": [{{"name": "{}", "tag": "{}", "shape": {{"box": [1, 1]}} {} {}}}]}})",
        at.x, at.y, name, tag, more.empty() ? "" : ",", more);
  }

  // A square whose own collider is a trigger, on a weightless body.
  static std::string Sensing(std::string_view name, std::string_view tag, Vec2 at) {
    return fmt::format(R"({{"name": "Body", "tag": "question_root", "position": [{}, {}],
                            "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
                            "children": [{{"name": "{}", "tag": "{}",
                                           "shape": {{"box": [1, 1], "trigger": true}}}}]}})",
                       at.x, at.y, name, tag);
  }

  // Small weightless targets in rows of ten, "Piece0" to "Piece<n - 1>".
  static std::vector<std::string> SmallPieces(int n, Vec2 corner) {
    std::vector<std::string> pieces;
    for (int i = 0; i < n; ++i) {
      pieces.push_back(fmt::format(
          R"({{"name": "Body", "tag": "question_root", "position": [{}, {}],
               "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
               "children": [{{"name": "Piece{}", "tag": "check_target", "shape": {{"box": [0.2, 0.2]}}}}]}})",
          corner.x + 0.4f * static_cast<float>(i % 10),
          corner.y + 0.4f * static_cast<float>(i / 10), i));
    }
    return pieces;
  }

  // A fixed trigger.
  static std::string Zone(std::string_view name, std::string_view tag, Vec2 at, Vec2 size = {2, 2},
                          std::string_view more = "") {
    return fmt::format(R"({{"name": "{}", "tag": "{}", "layer": "Default", "position": [{}, {}],
                            "shape": {{"box": [{}, {}], "trigger": true}} {} {}}})",
                       name, tag, at.x, at.y, size.x, size.y, more.empty() ? "" : ",", more);
  }

  // For `more`: the sensor that a scene places itself.
  static std::string Sensor(int question) {
    return fmt::format(R"("Question{}_Collision": {{}})", question);
  }

  void OpenRule(int question, const std::vector<std::string>& objects) {
    Open(fmt::format(R"({{"layer": "QuestionLayer", "children": [{}]}})", fmt::join(objects, ",")),
         question);
    Step(2);
  }

  // With the judge that the scene places on the question's root, configured by `judge`.
  void OpenOnSceneJudge(int question, const std::vector<std::string>& objects,
                        std::string_view judge = "{}") {
    Open(fmt::format(R"({{"layer": "QuestionLayer", "QuestionJudgeManagerObject": {},
                          "children": [{}]}})",
                     judge, fmt::join(objects, ",")),
         question);
    Step(2);
  }

  // Both leave time for the contacts to be reported and judged.
  void Move(const std::string& piece, Vec2 to) {
    FindByName(piece)->Parent()->SetPosition(to);
    Step(3);
  }
  void Turn(const std::string& piece, float degrees) {
    FindByName(piece)->Parent()->SetAngle(degrees);
    Step(3);
  }

  void Retry() {
    ASSERT_TRUE(m_Runner.Retry());
    Step(3);
  }

  bool ClearsInTime() {
    Step(WHOLE_COUNT_DOWN);
    return IsCleared();
  }

  static bool IsMagenta(Ref<SceneObject> object) {
    return object->GetComponent<SpriteRenderer>()->GetColor().Clamped() == CLEAR_MAGENTA;
  }
};
