// Tests that play a question in the real runtime.
//
//   Open(R"({"children": [{"name": "Ball", "tag": "question_root", "layer": "QuestionLayer",
//                          "shape": {"circle": 0.5}, "Body": {}}]})");
//   Draw({{-1, 2}, {1, 2}});
//   Step(60);
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "app/question_runner.h"
#include "puzzle/question_base.h"

// The test fails if the world catches more or fewer callback errors than it expects.
class QuestionTest : public testing::Test {
 protected:
  // A question whose script is a bare QuestionBase.
  static constexpr int PLAIN_QUESTION = 9999;

  QuestionTest();
  ~QuestionTest() override;

  // `scene` is the JSON of the root object, which is given its tag here.
  static QuestionFile MakeQuestion(std::string_view scene, int number = PLAIN_QUESTION,
                                   std::string_view title = "Test");
  // Opens it with the script of that number, and runs its first frame.
  void Open(std::string_view scene = "{}", int number = PLAIN_QUESTION);

  void Step(int frames = 1) { m_Runner.Step(frames); }
  // Both return after the frame in which the last finger lifts.
  void Draw(const std::vector<Vec2>& path);
  // The elements of a solution's "strokes", as JSON.
  void Play(std::string_view strokes);

  bool IsCleared() const { return m_Runner.IsCleared(); }
  static Ref<QuestionBase> Script() { return QuestionBase::Current(); }

  Registry m_Registry;  // the game's; add the test's own types here
  QuestionRunner m_Runner;
  int m_ExpectedErrors = 0;
};
