/*
 * Feeds small faulty questions to the object checker and compares the lines it logs. A table gives
 * the JSON of an object and its parent; a question is built from them, and the object named "It"
 * is checked twice, once for the list of problems and once for the overall result.
 */
#include "devtools/question_object_checker.h"

#include <fmt/format.h>

#include "support/question_fixture.h"

namespace {

using SceneChecks = QuestionTest;

// The lines end with @ and the name of the checked object. Yellow ones are warnings and red ones
// are errors.
constexpr char BLOCKING_TRIGGER[] =
    "<color=yellow>[Warning]オブジェクトが描けないisTriggerなコライダーがあります.@It</color>";
constexpr char OPEN_BLUE_AREA[] =
    "<color=yellow>[Warning]オブジェクトが描ける青いエリアがあります.@It</color>";
constexpr char WRONG_LAYER[] =
    "<color=red>[Error]QuestionLayerが設定されていないコリジョンが存在します.@It</color>";
constexpr char NO_TARGET[] =
    "<color=red>[Error]QuestionElementに設定されている判定対象が見つかりません.@It</color>";
constexpr char UNTAGGED_BODY[] =
    "<color=red>[Error]question_rootタグが設定されていないRigidbodyが存在します.@It</color>";

TEST_F(SceneChecks, EachMistakeGivesItsLineAndOnlyErrorsFailTheRun) {
  struct Case {
    std::string members;  // of the object that is checked
    std::vector<std::string> lines;
    bool has_error = false;
    // Gives the TAG case below a target to find.
    std::string parent = R"("tag": "check_area")";
  };
  const std::string blocking = R"("layer": "QuestionLayer", )";
  const std::string solid = R"("shape": {"circle": 1})";
  // Doubled braces are how fmt writes a literal brace, so the result is plain JSON.
  const auto trigger = [](const char* color) {
    return fmt::format(R"("shape": {{"circle": 1, "trigger": true, "color": "{}"}})", color);
  };
  const auto element = [](const char* kind, const char* target) {
    return fmt::format(
        R"("QuestionElementObject": {{"compareAttribute": "{}", "targetAttribute": "{}"}})", kind,
        target);
  };
  // A no_draw trigger is fine on QuestionLayer and gets a warning without it; a trigger of another
  // colour on that layer gets the opposite warning. The target check_area exists as a tag but not
  // as a name, so the same word passes for TAG and fails for NAME. The last case has two mistakes
  // and also fixes the order of their lines.
  const Case cases[] = {
      {blocking + solid},
      {R"("layer": "ScalableQuestionLayer", )" + solid},  // a scaled field's own
      {solid, {WRONG_LAYER}, true},
      {trigger("accent")},
      {blocking + trigger("no_draw")},
      {trigger("no_draw"), {OPEN_BLUE_AREA}},
      {blocking + trigger("#002c53"), {BLOCKING_TRIGGER}},
      {element("TAG", "check_area")},
      {element("NAME", "Parent")},
      {element("NAME", "check_area"), {NO_TARGET}, true},
      {blocking + solid, {}, false, R"("tag": "question_root", "Body": {})"},
      {blocking + solid, {UNTAGGED_BODY}, true, R"("Body": {})"},
      {solid + ", " + element("TAG", "quest_item"), {WRONG_LAYER, NO_TARGET}, true},
  };
  for (const auto& [members, lines, has_error, parent] : cases) {
    SCOPED_TRACE(members);
    // A new question for each case keeps objects of the previous one out of the target search.
    m_Runner.Open(MakeQuestion(fmt::format(
        R"({{"children": [{{"name": "Parent", {}, "children": [{{"name": "It", {}}}]}}]}})", parent,
        members)));
    SceneObject& object = *FindByName("It");
    std::vector<std::string> found;
    for (const auto& problem : QuestionObjectChecker::DetectAll(object)) {
      found.push_back(problem.GetLogMessage());
    }
    EXPECT_EQ(found, lines);
    // Run returns true for errors alone, so the two warning cases expect false although they have
    // lines.
    EXPECT_EQ(QuestionObjectChecker::Run(object), has_error);
  }
}

}  // namespace
