/*
 * Wraps a scene's JSON into a question file, opens it in the runner and turns paths or recorded
 * strokes into input that is played frame by frame to its end.
 */
#include "support/question_fixture.h"

#include <fmt/format.h>

QuestionTest::QuestionTest() : m_Registry(GameRegistry()), m_Runner("en", m_Registry) {
  // Scripts are registered by name, here "Question9999".
  m_Registry.Add<QuestionBase>(fmt::format("Question{}", PLAIN_QUESTION));
}

QuestionTest::~QuestionTest() { EXPECT_EQ(m_Runner.ErrorCount(), m_ExpectedErrors); }

QuestionFile QuestionTest::MakeQuestion(std::string_view scene, int number,
                                        std::string_view title) {
  Json root = Json::Parse(scene, "the test's scene");
  root.Set("tag", QUEST_MAIN_TAG);
  const Json titles = Json::Object{{"en", title}, {"ja", title}};
  const Json file = Json::Object{{"format", 1}, {"title", titles}, {"scene", root}};
  return QuestionFile::Parse(number, file.Dump());
}

void QuestionTest::Open(std::string_view scene, int number) {
  m_Runner.Open(MakeQuestion(scene, number));
  Step();
}

void QuestionTest::Draw(const std::vector<Vec2>& path) {
  Json::Array corners;
  // A path becomes one stroke that starts at frame 0, in the form that a solution's strokes have.
  for (const Vec2 corner : path) corners.push_back(Json::Array{corner.x, corner.y});
  Play(Json(Json::Object{{"frame", 0}, {"path", corners}}).Dump());
}

void QuestionTest::Play(std::string_view strokes) {
  // The text goes between the brackets as it is, so several strokes are separated by commas.
  const Json input = Json::Parse(fmt::format(R"({{"strokes": [{}]}})", strokes));
  m_Runner.Play(ReadStrokes(input, "the test's input"));
  while (m_Runner.IsPlaying()) Step();
}
