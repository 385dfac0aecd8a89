// `open` plays one question in a window, and prints the strokes that clear it as its "solution".
#include <fmt/format.h>

#include "app/question_runner.h"
#include "commands.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_manager_script.h"

namespace {

// Records the first finger from the question's first frame on. Backspace retries.
class SolutionRecorder : public Component {
 public:
  void Print() const { fmt::print("{}\n", WriteStrokes(m_Strokes).Dump()); }

 private:
  void Update() override {
    const Ref<PlayField> field = PlayField::Current();
    // Once the wait after a clear has begun, nothing more is recorded or printed, so later touches
    // cannot alter the solution.
    if (field->HasClearWaitBegun()) return;
    if (QuestionManagerScript::Instance()->IsQuestClear()) {
      field->ShowClear();
      Print();
      // The window stays open after the clear, so the line is pushed out now for a reader behind a
      // pipe.
      std::fflush(stdout);
    } else if (Input::KeyPressed(Key::Backspace) && field->Retry()) {
      m_Strokes.clear();
      // Frames count anew from the retry, because a solution is played from the start of its
      // question.
      m_Frame = 0;
    } else {
      // The touch is recorded before the count goes up, so a finger that is down in the first
      // frame starts its stroke at frame 0.
      if (!Input::Touches().empty()) Record(Input::Touches().front());
      ++m_Frame;
    }
  }

  void Record(const Touch& touch) {
    // The frame of the lift adds no point: a stroke ends with the last place where the finger was
    // still down.
    if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled) return;
    // A finger already down when the recording starts or restarts has no Began left to send, so an
    // empty list opens a stroke too.
    if (touch.phase == Touch::Phase::Began || m_Strokes.empty()) m_Strokes.push_back({m_Frame});
    const Ref<Camera> camera = PhysicsDrawManagerScript::Instance()->FieldCamera();
    // Points are kept in world coordinates, not in those of the window.
    m_Strokes.back().points.push_back(camera->ScreenToWorld(touch.position));
  }

  Strokes m_Strokes;
  int m_Frame = 0;
};

class OpenCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return {{"question", &m_Number, "The question's number", true},
            {"--lang", &m_Language, "en or ja"}};
  }

  int Run() override {
    QuestionRunner runner(m_Language);
    runner.Open(QuestionFile::Load(m_Number));
    const auto recorder = SceneObject::Create("Recorder")->AddComponent<SolutionRecorder>();
    Window({.title = fmt::format("Zindo {} (Backspace retries)", m_Number)}).Run();
    // A clear has already printed its strokes. Closing the window earlier prints what was drawn so
    // far.
    if (!runner.Field().HasClearWaitBegun()) recorder->Print();
    return EXIT_SUCCESS;
  }

 private:
  int m_Number = 0;
  std::string m_Language = "en";
};

}  // namespace

std::unique_ptr<Command> MakeOpenCommand() { return std::make_unique<OpenCommand>(); }
