/*
 * Makes a thumbnail of each question's opening in forked jobs, and one of the empty field. The
 * parent gathers them by question number and asks for the closest pairs, which --against can
 * narrow to pairs between two groups. Questions that fail are left out of the comparison, and the
 * list is still printed.
 */
#include <fmt/format.h>

#include <set>

#include "app/forked_jobs.h"
#include "app/look_alikes.h"
#include "app/registry.h"
#include "commands.h"
#include "engine/base/error.h"
#include "question_choice.h"

namespace {

// Lists the questions whose opening pictures are closest, leaving out their titles.
class SimilarCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return m_Choice.OptionsWith(
        {{"--against", &m_Against, "List only pairs of one of the questions and one of these"},
         {"--shown", &m_Shown, "How many pairs to list (15)"}});
  }

  int Run() override {
    if (m_Shown < 1) throw UsageError("--shown takes a positive number");
    const std::vector<int> questions = m_Choice.Numbers();
    const std::vector<int> others = m_Choice.NumbersOf(m_Against);
    // A question named in both groups is drawn only once: 1-3 against 3-4 makes four thumbnails,
    // not five.
    std::set<int> all(questions.begin(), questions.end());
    all.insert(others.begin(), others.end());
    const std::vector<int> numbers(all.begin(), all.end());
    GameRegistry();  // built once, for all the processes

    // The last job takes the empty field.
    std::map<int, Thumbnail> thumbnails;
    Thumbnail empty;
    bool passed = true;
    RunForkedJobs(
        std::ssize(numbers) + 1,
        [&](int index) {
          // The index just past the questions stands for the empty field, here and in the handler
          // of the results. It must be tested first, since numbers has no such element.
          if (index == std::ssize(numbers)) return EmptyFieldThumbnail().Encode();
          return OpeningThumbnail(m_Choice.Load(numbers[index])).Encode();
        },
        [&](int index, const JobResult& result) {
          if (index == std::ssize(numbers)) {
            // The comparison takes the empty field as an input for the whole list, so its loss
            // ends the command, while a lost question only drops out.
            if (!result.succeeded) throw std::runtime_error("the empty field: " + result.text);
            empty = Thumbnail::Decode(result.text);
            return;
          }
          if (!result.succeeded) {
            fmt::print(stderr, "question {}: {}\n", numbers[index], result.text);
            passed = false;
            return;
          }
          thumbnails[numbers[index]] = Thumbnail::Decode(result.text);
        });

    const std::set<int> chosen(questions.begin(), questions.end());
    const std::set<int> against(others.begin(), others.end());
    // A pair is tested both ways round, so the order of its numbers does not matter. For 1-3
    // against 3-4, the pair 1 and 4 is wanted in either order, and so is 2 and 3, but 1 and 2 is
    // not, as neither is in the second group.
    const auto wanted = [&](int a, int b) {
      if (against.empty()) return true;
      return (chosen.contains(a) && against.contains(b)) ||
             (chosen.contains(b) && against.contains(a));
    };
    const std::vector<LookAlike> pairs = ClosestPairs(thumbnails, empty, m_Shown, wanted);
    // Both counts are of what was really compared and found: failed questions are not in the
    // second one, and those of --against are.
    fmt::print("The {} closest pairs of {} questions, by the distance of their pictures (0-1):\n",
               pairs.size(), thumbnails.size());
    for (const LookAlike& pair : pairs) {
      fmt::print("  {:4} {:4}  {:.4f}\n", pair.first, pair.second, pair.distance);
    }
    // A list that lacks some questions is still printed, but the exit code marks it as incomplete.
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
  }

 private:
  QuestionChoice m_Choice;
  std::vector<std::string> m_Against;
  int m_Shown = 15;
};

}  // namespace

std::unique_ptr<Command> MakeSimilarCommand() { return std::make_unique<SimilarCommand>(); }
