/*
 * Checks the solution of each chosen question in a forked job and counts the flawed ones. A job
 * returns an empty text when it finds no flaw and throws the flaw otherwise. With --tune it first
 * looks for a variation that holds, writes that into the question's file and returns a note of it,
 * so the question counts as proved.
 */
#include <fmt/format.h>

#include "app/forked_jobs.h"
#include "app/install.h"
#include "app/proof.h"
#include "app/registry.h"
#include "commands.h"
#include "engine/base/error.h"
#include "engine/io/file.h"
#include "question_choice.h"

namespace {

// Rewrites the end of the file, from its solution on, and leaves the author's layout of the rest.
void StoreSolution(const std::filesystem::path& file, const Json& solution) {
  const std::string text = ReadFile(file);
  // Everything from the solution to the end of the file is replaced, so a member after it would be
  // lost.
  if (Json::Parse(text).AsObject().back().first != "solution") {
    throw DataError("the solution must be the file's last member");
  }
  std::string strokes;
  for (const Json& stroke : solution["strokes"].AsArray()) {
    // Each stroke gets a line of its own, and the comma goes before every stroke but the first.
    strokes += strokes.empty() ? "\n    " : ",\n    ";
    // Widens the dumped text by a space after each comma and colon: [1,2] becomes [1, 2].
    for (const char c : stroke.Dump())
      strokes += c == ',' || c == ':' ? std::string{c, ' '} : std::string{c};
  }
  // The search runs from the end, so an earlier "solution" in the text is left alone. The last
  // brace closes the file's own object, whose end was cut off with the old solution.
  WriteFile(file, text.substr(0, text.rfind("\"solution\"")) + "\"solution\": {\"strokes\": [" +
                      strokes + "]}\n}\n");
}

class ProveCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return m_Choice.OptionsWith(
        {{"--tune", &m_Trials,
          "Try this many variations of a flawed solution, and store one that holds"}});
  }

  int Run() override {
    const std::vector<int> numbers = m_Choice.Numbers();
    GameRegistry();  // built once, for all the processes
    int flawed = 0;
    RunForkedJobs(
        std::ssize(numbers), [&](int index) { return Prove(numbers[index]); },
        [&](int index, const JobResult& result) {
          flawed += !result.succeeded;
          // A sound solution is silent and shows only in the final count.
          if (result.text.empty()) return;
          fmt::print(result.succeeded ? stdout : stderr, "question {}: {}\n", numbers[index],
                     result.text);
        });
    fmt::print("{} of {} questions proved\n", numbers.size() - flawed, numbers.size());
    return flawed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }

 private:
  std::string Prove(int number) const {
    const QuestionFile question = m_Choice.Load(number);
    const std::optional<std::string> flaw = FindFlaw(question);
    if (!flaw) return "";
    // Without --tune there are no trials, and the flaw is thrown as it is.
    const std::optional<Json> tuned =
        m_Trials > 0 ? TuneSolution(question, m_Trials) : std::nullopt;
    if (!tuned) throw std::runtime_error(*flaw);
    StoreSolution(ContentFolder() / m_Choice.PathOf(number), *tuned);
    return "tuned to " + tuned->Dump();
  }

  QuestionChoice m_Choice;
  int m_Trials = 0;
};

}  // namespace

std::unique_ptr<Command> MakeProveCommand() { return std::make_unique<ProveCommand>(); }
