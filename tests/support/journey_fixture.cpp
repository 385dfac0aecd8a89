/*
 * Drives the whole game through its opening screens, its pages and its questions by tapping named
 * objects and waiting for the next ones to appear. Most steps end by letting the input settle, so
 * that the next tap is not lost on a locked screen.
 */
#include "support/journey_fixture.h"

#include "engine/ui/graphic.h"
#include "framework/input_manager_script.h"
#include "progress/game_data.h"

namespace {

constexpr int QUIET_FRAMES = 30;

// Agrees to the download, if there is one, and stops at the first of the two.
void PassTitle(std::string_view goal, std::string_view other_goal) {
  Driver::Await("TapToStart");
  Driver::Tap("TapToStart");
  const auto has_arrived = [&] { return Driver::Find(goal) || Driver::Find(other_goal); };
  Driver::WaitUntil([&] { return has_arrived() || Driver::Find("DialogOk"); });
  if (!has_arrived()) Driver::Tap("DialogOk");
  if (!Driver::WaitUntil(has_arrived)) throw DriveError("start-up did not finish");
}

}  // namespace

void JourneyTest::LaunchToStageSelect() {
  Launch();
  PassTitle("CodeClose", "StageSelect");
  if (Driver::Find("CodeClose")) Driver::Tap("CodeClose");
  Driver::Await("Page1");
  Settle();
}

void JourneyTest::LaunchAfterTutorial() {
  Launch();
  PassTitle("CodeClose", "CodeClose");
  GameData::Load();
  GameData::ExtensionSaveInstanceUntilStageCnt();
  // Flags both states of each slot, the last one included, and saves while the CodeClose screen is
  // still up, before the tap that leads on to the pages.
  for (int slot = 0; slot <= GameData::Composition()->tutorial.count; ++slot) {
    for (const bool clear : {false, true}) GameData::FlagOn(0, slot, -1, clear, false);
  }
  GameData::Save();
  Driver::Tap("CodeClose");
  Driver::Await("Page2");
  Settle();
}

void JourneyTest::OpenPage(int stage_uid) {
  Driver::Tap("Page" + std::to_string(stage_uid));
  Driver::Await("QuestionSelect");
  Settle();
}

void JourneyTest::PlayQuestion(int number) {
  Driver::Tap("Question" + std::to_string(number));
  Driver::Await("Game");
  Driver::Solve();
  Driver::WaitUntil([] { return Driver::Find("ResultClose") || Driver::Find("QuestionSelect"); });
  if (Driver::Find("ResultClose")) {
    Settle();
    Driver::Tap("ResultClose");
  }
  Driver::Await("QuestionSelect");
  Settle();
}

void JourneyTest::Settle() {
  int quiet = 0;
  // A single locked frame starts the count again, so it takes 31 unlocked checks in a row to pass.
  const auto is_quiet = [&quiet] {
    quiet = IsInputLocked() ? 0 : quiet + 1;
    return quiet > QUIET_FRAMES;
  };
  if (!Driver::WaitUntil(is_quiet)) throw DriveError("the input stayed locked");
}

bool JourneyTest::IsInputLocked() { return InputManagerScript::Instance()->IsInvalidMode(); }

// A missing object and an inactive one give the same text. An active one is expected to carry a
// UiLabel.
std::string JourneyTest::TextOf(const std::string& name) {
  const Ref<SceneObject> object = Driver::Find(name);
  return object && object->IsActive() ? object->GetComponent<UiLabel>()->GetText() : "(not shown)";
}
