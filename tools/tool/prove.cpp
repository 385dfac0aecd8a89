#include <fmt/format.h>

#include "app/forked_jobs.h"
#include "app/install.h"
#include "app/proof.h"
#include "app/registry.h"
#include "commands.h"
#include "engine/base/error.h"
#include "engine/io/file.h"

namespace {

// Rewrites the end of the file, from its solution on, and leaves the author's layout of the rest.
void StoreSolution(const QuestionFile& question, const Json& solution) {
  if (Json::Parse(question.text).AsObject().back().first != "solution") {
    throw DataError("the solution must be the file's last member");
  }
  std::string strokes;
  for (const Json& stroke : solution["strokes"].AsArray()) {
    strokes += strokes.empty() ? "\n    " : ",\n    ";
    for (const char c : stroke.Dump())
      strokes += c == ',' || c == ':' ? std::string{c, ' '} : std::string{c};
  }
  WriteFile(ContentFolder() / QuestionFile::PathOf(question.number),
            question.text.substr(0, question.text.rfind("\"solution\"")) +
                "\"solution\": {\"strokes\": [" + strokes + "]}\n}\n");
}

class ProveCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return {{"ranges", &m_Ranges, "Questions: 7, 1-260 or all", true},
            {"--tune", &m_Trials,
             "Try this many variations of a flawed solution, and store one that holds"}};
  }

  int Run() override {
    const std::vector<int> numbers = QuestionNumbers(m_Ranges);
    GameRegistry();  // built once, for all the processes
    int flawed = 0;
    RunForkedJobs(
        std::ssize(numbers), [&](int index) { return Prove(QuestionFile::Load(numbers[index])); },
        [&](int index, const JobResult& result) {
          flawed += !result.succeeded;
          if (result.text.empty()) return;
          fmt::print(result.succeeded ? stdout : stderr, "question {}: {}\n", numbers[index],
                     result.text);
        });
    fmt::print("{} of {} questions proved\n", numbers.size() - flawed, numbers.size());
    return flawed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }

 private:
  std::string Prove(const QuestionFile& question) const {
    const std::optional<std::string> flaw = FindFlaw(question);
    if (!flaw) return "";
    const std::optional<Json> tuned =
        m_Trials > 0 ? TuneSolution(question, m_Trials) : std::nullopt;
    if (!tuned) throw std::runtime_error(*flaw);
    StoreSolution(question, *tuned);
    return "tuned to " + tuned->Dump();
  }

  std::vector<std::string> m_Ranges;
  int m_Trials = 0;
};

}  // namespace

std::unique_ptr<Command> MakeProveCommand() { return std::make_unique<ProveCommand>(); }
