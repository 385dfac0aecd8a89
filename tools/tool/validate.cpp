/*
 * Checks the questions and, when no range is given, the remaining content files too, and turns the
 * number of failures into the exit status. Each question is a job that returns its warnings as
 * text or throws, and the job results are counted and printed in one callback. The other files are
 * then loaded one after another, with an exception counting as one failure.
 */
#include <fmt/format.h>

#include <map>

#include "app/forked_jobs.h"
#include "app/install.h"
#include "app/question_runner.h"
#include "commands.h"
#include "devtools/question_object_checker.h"
#include "engine/audio/audio.h"
#include "engine/base/error.h"
#include "engine/graphics/sprite.h"
#include "engine/io/file.h"
#include "engine/io/xml.h"
#include "engine/scene/template.h"
#include "puzzle/vocabulary.h"

namespace {

// Goes depth first, an object's own problems before those of its children. Both out parameters
// only accumulate, so the caller must start has_error as false.
void CheckTree(SceneObject& object, std::string& report, bool& has_error) {
  for (const auto& problem : QuestionObjectChecker::DetectAll(object)) {
    const bool is_error = problem.GetStatus() == QuestionObjectChecker::Status::Error;
    report += fmt::format("\n  {} in {}: {}", is_error ? "error" : "warning", object.Name(),
                          problem.GetMessage());
    // A later warning must not clear an earlier error, hence the or.
    has_error |= is_error;
  }
  for (const Ref<SceneObject> child : object.Children()) CheckTree(*child, report, has_error);
}

// Returns the warnings; throws the errors.
std::string CheckQuestion(int number) {
  const QuestionFile question = QuestionFile::Load(number);
  if (question.title_en.empty() || question.title_ja.empty()) throw DataError("a title is empty");
  if (question.solution.empty()) throw DataError("it has no solution");
  QuestionRunner runner;
  runner.Open(question);
  std::string report;
  bool has_error = false;
  CheckTree(*FindWithTag(QUEST_MAIN_TAG), report, has_error);
  // The report holds the warnings as well, so they are still shown when an error makes the
  // question fail.
  if (has_error) throw DataError(report);
  runner.Step();
  if (runner.ErrorCount() > 0) throw DataError("its first frame fails");
  return report;
}

// Everything in content/ but the questions, loaded as what its folder and ending say it is.
class ContentCheck {
 public:
  ContentCheck() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ContentFolder())) {
      // Everything is read up front because IsPartOfAnother searches all files. The keys are
      // relative to the content folder, which the prefix tests rely on.
      if (entry.is_regular_file())
        m_Files[entry.path().lexically_relative(ContentFolder())] = ReadFile(entry);
    }
  }

  // Returns the number of files that fail.
  int Run() const {
    const World world(GameRegistry(), {.assets = ContentFolder()});
    int failures = 0;
    for (const auto& [path, content] : m_Files) {
      try {
        if (!path.starts_with("questions/")) Load(path, content);
      } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        ++failures;
      }
    }
    return failures;
  }

 private:
  // The ending is tested before the folder: scenes/a.xml is parsed as XML, not checked as a scene.
  // A file that matches no branch passes.
  void Load(const std::string& path, const std::string& content) const {
    if (path.ends_with(".svg")) {
      Sprite::Load(path);
    } else if (path.ends_with(".xml")) {
      XmlElement::Parse(content, path);
    } else if (path.starts_with("scenes/")) {
      CheckScene(std::filesystem::path(path).stem());
    } else if (path.starts_with("templates/")) {
      if (!IsPartOfAnother(path)) Template::Load(path)->Check();
    } else if (path.starts_with("sounds/")) {
      AudioClip::Load(path);
    } else if (path.ends_with(".json") && Json::Parse(content, path).Has("sprites")) {
      SpriteSheet::Load(path);
    }
  }

  // Such a template may refer to its surroundings, and is checked with them.
  bool IsPartOfAnother(const std::string& path) const {
    // This is a plain text search, so a reference counts only with exactly one space after the
    // colon and the same relative path.
    const std::string use = "\"template\": \"" + path + "\"";
    return std::ranges::any_of(m_Files,
                               [&](const auto& file) { return file.second.find(use) != use.npos; });
  }

  std::map<std::string, std::string> m_Files;  // by path
};

class ValidateCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return {{"ranges", &m_Ranges, "Only these questions: 7 or 1-260"}};
  }

  int Run() override {
    const std::vector<int> numbers =
        QuestionNumbers(m_Ranges.empty() ? std::vector<std::string>{"all"} : m_Ranges);
    int failures = 0;
    RunForkedJobs(
        std::ssize(numbers), [&](int index) { return CheckQuestion(numbers[index]); },
        [&](int index, const JobResult& result) {
          failures += !result.succeeded;
          // A job that succeeds can still have text, its warnings, which are printed but not
          // counted.
          if (!result.text.empty())
            fmt::print(stderr, "question {}: {}\n", numbers[index], result.text);
        });
    if (m_Ranges.empty()) failures += ContentCheck().Run();
    // The failures cover both kinds: one failing question and two failing other files give 3.
    fmt::print("{} questions checked, {} files with errors\n", numbers.size(), failures);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }

 private:
  std::vector<std::string> m_Ranges;
};

}  // namespace

std::unique_ptr<Command> MakeValidateCommand() { return std::make_unique<ValidateCommand>(); }
