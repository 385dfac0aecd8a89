/*
 * Runs drive scripts against the current world by feeding touches and keys and stepping frames.
 * RunScript hands each command line to RunCommand, which calls the public functions; these advance
 * the game through Wait, so input takes effect only as frames pass. Wait also ticks QuestionClock,
 * whose age lets Solve line up a recorded solution with a question that is already running.
 * Failures travel as DriveError, to which RunScript adds the line number.
 */
#include "app/driver.h"

#include <fmt/format.h>

#include <sstream>

#include "app/user_stage_file.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/capture.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/io/settings_store.h"
#include "engine/net/http.h"
#include "engine/physics/collider.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "framework/event_system_monitor.h"
#include "framework/input_manager_script.h"
#include "framework/key_shortcuts.h"
#include "puzzle/question_manager_script.h"
#include "userstage/runtime/craft_zindo.h"
#include "userstage/runtime/goal_manager.h"
#include "userstage/runtime/parts_manager.h"
#include "userstage/runtime/physics_draw_manager.h"
#include "userstage/service/scene_straide_data.h"

namespace Driver {
namespace {

namespace craft = jp::co::vesko::physics::craft;

constexpr int FINGER = 0;
constexpr int PATIENCE_FRAMES = 300;
constexpr int SOLVE_FRAMES = 1800;
constexpr float DRAG_SPEED = 10;  // pixels a frame

// How long the open question has run, since its solution is timed from its first frame.
struct QuestionClock {
  // Call once after each world step. The step in which a new question turns up gives age 0, the
  // next one 1; a change of question starts the count again.
  void Tick() {
    const Ref<QuestionBase> current = QuestionBase::Current();
    age = current == question ? age + 1 : 0;
    question = current;
  }

  Ref<QuestionBase> question;
  int age = 0;
};

// Without an input manager nothing counts as locked.
bool IsInputLocked() {
  const auto input = InputManagerScript::Instance();
  return input && (input->IsInvalidMode() || !EventSystemMonitor::IsActive());
}

// An object that has only just appeared has had no frame to set itself up in, nor a layout.
void WaitUntilReady(Ref<SceneObject> object) {
  std::optional<Rect> last_place;
  // Forces at least two looks with a frame between them, since a single look has no earlier place
  // to compare with. An object without a screen rectangle compares empty with empty and so counts
  // as still.
  bool first = true;
  const auto is_ready = [&] {
    if (!object) return true;
    const std::optional<Rect> place = ScreenRectOf(*object);
    const bool is_still = std::exchange(last_place, place) == place;
    return !std::exchange(first, false) && is_still && !IsInputLocked();
  };
  // The result is ignored on purpose: once patience runs out the caller goes ahead and taps
  // anyway, as a player might.
  WaitUntil(is_ready, PATIENCE_FRAMES);
}

// A solution as it must be played from now on: at its own frames while those still lie ahead.
Strokes Remaining(Strokes strokes, int age) {
  // At age 40, strokes at frames 60 and 100 move to 20 and 60. At age 70 the first has been
  // missed, so both keep 60 and 100, now counted from this moment; shifting only some would break
  // the spacing between strokes.
  if (std::ranges::all_of(strokes, [age](const Stroke& stroke) { return stroke.frame >= age; })) {
    for (Stroke& stroke : strokes) stroke.frame -= age;
  }
  return strokes;
}

// Feeds the strokes before each frame until the stage is clear or SOLVE_FRAMES have run. The
// condition is asked once more after the loop, so a clear on the very last frame still counts.
void DrawUntil(const std::function<bool()>& is_clear, Strokes strokes, const std::string& what) {
  StrokePlayer player(std::move(strokes));
  for (int frame = 0; frame < SOLVE_FRAMES && !is_clear(); ++frame) {
    player.Feed();
    Wait();
  }
  player.Stop();
  if (!is_clear()) throw DriveError("its solution did not clear " + what);
  Wait();  // for the finger to lift
}

// Until its parts are in play and nothing covers them; gives its age in frames.
int AwaitUserStage() {
  const auto is_up = [] {
    // Looks at what a touch in the middle of the screen would hit. A dialog or cover in front
    // lacks the PhysicsDrawManager, so the wait goes on until it is gone.
    const Ref<SceneObject> front = EventSystem::ObjectAt(Screen::Size() / 2);
    return craft::PartsManager::FramesInPlay() && EventSystem::Current() && front &&
           front->GetComponent<craft::PhysicsDrawManager>();
  };
  if (!WaitUntil(is_up)) throw DriveError("the user stage did not come up");
  // Safe to dereference: the condition has just found a value, and no frame has run since.
  return *craft::PartsManager::FramesInPlay();
}

void SolveQuestion() {
  // A question may host a user stage. Its solution is then timed from the moment the parts are in
  // play, not from the opening of the question.
  const bool hosts = static_cast<bool>(FindComponent<craft::CraftZindoQuestion>());
  const int age = hosts ? AwaitUserStage() : World::State<QuestionClock>().age;
  const auto manager = QuestionManagerScript::Instance();
  const int number = static_cast<int>(manager->currentQuestion.questionUID);
  DrawUntil([manager] { return manager->IsQuestClear(); },
            Remaining(QuestionFile::Load(number).solution, age),
            fmt::format("question {}", number));
}

void SolveUserStage(int id) {
  const int age = AwaitUserStage();
  DrawUntil([] { return !craft::GoalManager::IsChecking(); },
            Remaining(UserStageFile::AsQuestion(id).solution, age),
            fmt::format("user stage {}", id));
}

// For blank text the first search finds nothing and min clamps the cut to the whole length; the
// second then yields npos, and npos + 1 wraps to 0, so the result is empty. The view returned
// points into the caller's text.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view SPACE = " \t\r";
  text.remove_prefix(std::min(text.find_first_not_of(SPACE), text.size()));
  return text.substr(0, text.find_last_not_of(SPACE) + 1);
}

template <class T, std::size_t COUNT>
std::array<T, COUNT> Numbers(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::array<T, COUNT> numbers{};
  for (T& number : numbers) words >> number;
  // The last read must run into the end of the text. For one int, "5" passes, while "5 6", "5x"
  // and "1.5" stop short of the end and throw. Trailing blanks would fail too, which is why the
  // argument arrives trimmed.
  if (!words || !words.eof()) {
    throw DriveError(fmt::format("expected {} number{}", COUNT, COUNT == 1 ? "" : "s"));
  }
  return numbers;
}

void RunCommand(std::string_view line) {
  const std::string_view command = line.substr(0, line.find_first_of(" \t"));
  const std::string_view argument = Trimmed(line.substr(command.size()));

  // These two compare the whole line, so "solve now" is not taken for "solve" but ends as an
  // unknown command.
  if (line == "solve") {
    Solve();
  } else if (line == "quit") {
    World::Current().RequestQuit();
  } else if (argument.empty()) {
    throw DriveError("unknown or incomplete command");
  } else if (command == "wait") {
    const auto [frames] = Numbers<int, 1>(argument);
    if (frames < 0) throw DriveError("cannot wait for less than no time");
    Wait(frames);
  } else if (command == "await") {
    Await(argument);
  } else if (command == "gone") {
    AwaitGone(argument);
  } else if (command == "fullscreen") {
    if (argument != "on" && argument != "off") throw DriveError("fullscreen is on or off");
    ExpectFullScreen(argument == "on");
  } else if (command == "tap") {
    Tap(argument);
  } else if (command == "drag") {
    const auto [x1, y1, x2, y2] = Numbers<float, 4>(argument);
    // Scripts count y from the top, the input from the bottom: on a screen 640 high, y 100 becomes
    // 540.
    Drag({x1, Screen::Size().y - y1}, {x2, Screen::Size().y - y2});
  } else if (command == "type") {
    Type(argument);
  } else if (command == "key") {
    PressKey(argument);
  } else if (command == "focus") {
    if (argument != "lost" && argument != "back") throw DriveError("focus is lost or back");
    SetFocus(argument == "back");
  } else if (command == "png") {
    SavePng(argument);
  } else {
    throw DriveError("unknown command");
  }
}

void RequireOnScreen(Vec2 point) {
  if (!Rect{{}, Screen::Size()}.Contains(point)) throw DriveError("that is off the screen");
}

}  // namespace

void RunScript(std::string_view script, std::string_view origin) {
  World& world = World::Current();
  std::istringstream lines{std::string(script)};
  std::string text;
  for (int number = 1; !world.IsQuitRequested() && std::getline(lines, text); ++number) {
    const std::string_view line = Trimmed(text);
    if (line.empty() || line.starts_with('#')) continue;
    try {
      // Errors caught inside the game do not throw here, so the count is compared around each
      // command. Only errors new since this line began are blamed on it.
      const int errors_before = world.ErrorCount();
      RunCommand(line);
      if (world.ErrorCount() > errors_before) throw DriveError("the game caught an error");
    } catch (const std::exception& error) {
      throw DriveError(fmt::format("{}: line {}: {}: {}", origin, number, line, error.what()));
    }
  }
}

// The clock ticks after the step so that it sees a question opened by that step.
void Wait(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    World::Current().Step();
    World::State<QuestionClock>().Tick();
    Http::WaitForTraffic();
  }
}

// Tests before the first frame, so a condition that already holds costs no time. With max_frames 3
// it tests four times and runs three frames.
bool WaitUntil(const std::function<bool()>& condition, int max_frames) {
  for (int frame = 0; !condition(); ++frame) {
    if (frame == max_frames) return false;
    Wait();
  }
  return true;
}

// An exact name wins over the same name with "(Clone)".
Ref<SceneObject> Find(std::string_view name) {
  const Ref<SceneObject> object = FindByName(name);
  return object ? object : FindByName(std::string(name) + "(Clone)");
}

Ref<SceneObject> Await(std::string_view name) {
  if (!WaitUntil([name] { return static_cast<bool>(Find(name)); })) {
    throw DriveError(fmt::format("\"{}\" did not appear in {} frames", name, AWAIT_FRAMES));
  }
  return Find(name);
}

void AwaitGone(std::string_view name) {
  if (!WaitUntil([name] { return !Find(name); })) {
    throw DriveError(fmt::format("\"{}\" was still there after {} frames", name, AWAIT_FRAMES));
  }
}

void ExpectFullScreen(bool full_screen) {
  const char* wanted = full_screen ? "full screen" : "in a window";
  if (Platform::IsFullScreen() != full_screen) throw DriveError(fmt::format("not {}", wanted));
  // The window and the stored setting are checked apart, as either could change without the other.
  if ((SettingsStore::GetInt(KeyShortcuts::FULL_SCREEN_KEY) != 0) != full_screen) {
    throw DriveError(fmt::format("the settings do not keep it {}", wanted));
  }
}

Vec2 ScreenPointOf(SceneObject& object) {
  if (const std::optional<Vec2> point = FindScreenPoint(object)) return *point;
  throw DriveError(fmt::format("no camera sees \"{}\"", object.Name()));
}

void Tap(std::string_view name) {
  WaitUntilReady(Find(name));
  // Looked up again, because the object may have been replaced or gone inactive during the wait.
  const Ref<SceneObject> object = Find(name);
  if (!object) throw DriveError(fmt::format("no object \"{}\" is active", name));
  TapAt(ScreenPointOf(*object));
}

// With no distance to cover, Drag takes no steps: the finger goes down, two frames pass, and it
// lifts on the spot.
void TapAt(Vec2 point) { Drag(point, point); }

void Drag(Vec2 from, Vec2 to) {
  // Both ends are checked before the press, so a refused drag leaves no finger down.
  RequireOnScreen(from);
  RequireOnScreen(to);
  Input::Press(FINGER, from);
  Wait(2);
  // Rounded up so that no step exceeds DRAG_SPEED: 25 pixels take 3 steps, at one third, two
  // thirds and exactly the end point.
  const int steps = static_cast<int>(std::ceil(Distance(from, to) / DRAG_SPEED));
  for (int step = 1; step <= steps; ++step) {
    Input::Move(FINGER, Lerp(from, to, static_cast<float>(step) / steps));
    Wait();
  }
  Input::Release(FINGER);
  Wait();
}

void Type(std::string_view text) {
  Input::Type(text);
  Wait();
}

void PressKey(std::string_view name) {
  const std::optional<Keystroke> stroke = KeystrokeNamed(name);
  if (!stroke) throw DriveError(fmt::format("no key is called \"{}\"", name));
  Input::PressKey(stroke->key, stroke->alt);
  Wait();
}

void SetFocus(bool focused) {
  // Touches are cancelled before the pause, so that no finger is still held when the game resumes.
  if (!focused) Input::CancelTouches();
  World::Current().SetPaused(!focused);
}

void Solve() {
  const craft::CraftInfo listed = craft::SceneStraideData::Current().SelectCraftDataInfo;
  // Asked first, because a question that hosts a user stage also has parts in play and must be
  // solved as the question.
  if (QuestionBase::Current()) {
    SolveQuestion();
  } else if (listed && craft::PartsManager::Instance()) {
    SolveUserStage(listed->CraftID);
  } else {
    throw DriveError("no question is open");
  }
}

void SavePng(const std::filesystem::path& file) {
  WriteFile(std::filesystem::absolute(file), CaptureScreen().EncodePng());
}

}  // namespace Driver
