/*
 * Draws the chosen questions into one PNG, either as a grid of opening pictures or, with --film,
 * as a row of four pictures for each question. Each question is played and drawn in a forked job,
 * which hands its picture back as PNG bytes. The parent decodes them and pastes them in at the
 * place given by the job's index. A film plays its question twice: once to find the last frame,
 * and once more to take pictures up to it.
 */
#include <fmt/format.h>

#include "app/forked_jobs.h"
#include "app/question_runner.h"
#include "commands.h"
#include "engine/graphics/capture.h"
#include "engine/graphics/renderer.h"
#include "engine/io/file.h"
#include "puzzle/vocabulary.h"
#include "question_choice.h"

namespace {

constexpr int CELL_WIDTH = 400;
constexpr int CELL_HEIGHT = 288;
constexpr int COLUMNS = 4;

// Whatever falls outside the sheet is cut off.
void Paste(Picture& sheet, const Picture& part, int left, int top) {
  // The bounds are clipped on both sides, so left and top may be negative. With left at -55, the
  // column 0 of the sheet takes column 55 of the part.
  for (int y = std::max(0, top); y < std::min(sheet.Height(), top + part.Height()); ++y) {
    for (int x = std::max(0, left); x < std::min(sheet.Width(), left + part.Width()); ++x) {
      sheet.At(x, y) = part.At(x - left, y - top);
    }
  }
}

// The field, without the margins that hold the game screen's buttons.
Picture CaptureField() {
  // The multiplication comes first, since 1136 / 640 alone would give 1 in whole numbers. 288 *
  // 1136 / 640 gives 511.
  constexpr int FULL_WIDTH = CELL_HEIGHT * 1136 / 640;
  const Picture full = CaptureScreen(FULL_WIDTH, CELL_HEIGHT);
  Picture cell(CELL_WIDTH, CELL_HEIGHT);
  // The offset is (400 - 511) / 2 = -55, so 55 columns are lost on the left and 56 on the right.
  Paste(cell, full, (CELL_WIDTH - FULL_WIDTH) / 2, 0);
  return cell;
}

// The scene as the player meets it, with the finger's paths laid over it.
Picture CaptureOpening(const Strokes& strokes) {
  const Ref<SceneObject> sketch = SceneObject::Create("Sketch");
  for (const Stroke& stroke : strokes) {
    const Ref<LineRenderer> line = sketch->AddComponent<LineRenderer>();
    line->SetPoints(stroke.points);
    line->SetWidth(0.07f);
    line->SetColor({0.3f, 1, 0.4f, 0.7f});
    line->SetSortingOrder(30);
  }
  Picture picture = CaptureField();
  // The sketch leaves the scene again, so the later pictures of a film show the field without the
  // finger's paths.
  sketch->Destroy();
  return picture;
}

std::string DescribeBodies(const QuestionRunner& runner) {
  constexpr std::size_t MOST = 6;
  std::vector<Ref<SceneObject>> bodies = FindAllWithTag(QUEST_ROOT_TAG);
  // Takes the smaller of the two sizes, so the list is only ever shortened and never padded with
  // empty references.
  bodies.resize(std::min(bodies.size(), MOST));
  std::string text = fmt::format("  frame {}:", runner.Frame());
  for (const Ref<SceneObject> body : bodies) {
    text += fmt::format(" {} ({:.2f}, {:.2f}) {:.0f}°;", body->Name(), body->Position().x,
                        body->Position().y, DeltaAngle(0, body->Angle()));
  }
  return text + "\n";
}

class SheetCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return m_Choice.OptionsWith(
        {{"--png", &m_File, "The picture to write", true},
         {"--film", &m_Film,
          "A row for each question: its solution under way; prints the bodies' poses"},
         {"--frames", &m_Frames,
          "Where a film ends at the latest (default: 4 s after the last stroke)"},
         {"--lang", &m_Language, "en or ja"}});
  }

  int Run() override {
    const std::vector<int> numbers = m_Choice.Numbers();
    const int count = std::ssize(numbers);
    // A film fills a whole row of the sheet by itself, so it counts as one wide cell.
    const int per_row = m_Film ? 1 : COLUMNS;
    // The number of rows is rounded up: 9 questions in four columns need (9 + 3) / 4 = 3 rows, and
    // as films they need 9.
    Picture sheet(COLUMNS * CELL_WIDTH, (count + per_row - 1) / per_row * CELL_HEIGHT,
                  Color::Black());
    bool passed = true;
    GameRegistry();  // built once, for all the processes
    RunForkedJobs(
        count, [&](int index) { return Shoot(numbers[index]).EncodePng(); },
        [&](int index, const JobResult& result) {
          // A failed question leaves its cell black, and the sheet is still written with the
          // others. Only the exit code tells of it.
          passed &= result.succeeded;
          if (!result.succeeded)
            return fmt::print(stderr, "question {}: {}\n", numbers[index], result.text);
          // In a grid, index 5 falls in column 1 of row 1, so its left is 400 and its top 288. For
          // films the column is always 0.
          Paste(sheet, Picture::Decode(result.text, "cell"), index % per_row * CELL_WIDTH,
                index / per_row * CELL_HEIGHT);
        });
    WriteFile(m_File, sheet.EncodePng());
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
  }

 private:
  // The frame of the clear, or where to give up.
  int LastFrame(const QuestionFile& question) const {
    // A question without strokes counts its time from frame 0.
    const int last_lift = question.solution.empty() ? 0 : question.solution.back().LiftFrame();
    // This runner serves only to find the frame. The pictures come from a fresh one, because this
    // one has already played past the moments to be shown.
    QuestionRunner runner;
    runner.Open(question);
    runner.Play(question.solution);
    // A limit given with --frames skips the search for the clear and is returned as it is.
    if (m_Frames == 0 && runner.RunToClear()) return runner.Frame();
    return m_Frames > 0 ? m_Frames : last_lift + 4 * Time::FRAME_RATE;
  }

  Picture Shoot(int number) const {
    const QuestionFile question = m_Choice.Load(number);
    const int last = m_Film ? LastFrame(question) : 0;
    QuestionRunner runner(m_Language);
    runner.Open(question);
    runner.Play(question.solution);
    // One step is played before the opening is captured, for films and single pictures alike.
    runner.Step();
    const Picture opening = CaptureOpening(question.solution);
    if (!m_Film) return opening;

    // As wide as the sheet and one cell high, so that it fits the row it is pasted into.
    Picture film(COLUMNS * CELL_WIDTH, CELL_HEIGHT);
    Paste(film, opening, 0, 0);
    // The first picture of the motion is taken just after the first stroke has let go.
    const int first = question.solution.empty() ? 0 : question.solution.front().LiftFrame() + 30;
    std::string poses;
    for (int column = 1; column < COLUMNS; ++column) {
      // The three pictures are spread evenly from the first frame to the last. With first at 90
      // and last at 300 they aim at 90, 195 and 300. With last at 100 the start is pulled back to
      // 50, which gives 50, 75 and 100. COLUMNS must stay above 2, or the division is by zero.
      runner.RunToClear(Lerp(std::min(first, last / 2), last, (column - 1.0f) / (COLUMNS - 2)));
      Paste(film, CaptureField(), column * CELL_WIDTH, 0);
      poses += DescribeBodies(runner);
    }
    // The verdict and the poses go out in one print, which keeps the lines of a question together
    // while other jobs print too.
    fmt::print("question {}: {}\n{}", number, runner.IsCleared() ? "cleared" : "not cleared",
               poses);
    std::fflush(stdout);
    return film;
  }

  QuestionChoice m_Choice;
  std::filesystem::path m_File;
  bool m_Film = false;
  // Zero means that no limit was given: the film then ends at the clear, or four seconds after the
  // last stroke if none comes.
  int m_Frames = 0;
  std::string m_Language = "en";
};

}  // namespace

std::unique_ptr<Command> MakeSheetCommand() { return std::make_unique<SheetCommand>(); }
