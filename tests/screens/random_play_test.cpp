// A player who taps and drags at random, from a first launch on. Half of its presses go to controls
// that are in reach, so that it gets everywhere, and now and then it draws a question's solution.
// Some of its requests fail.
#include <gmock/gmock.h>

#include <random>

#include "app/question_file.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/video/movie.h"
#include "framework/button_script.h"
#include "framework/ez_encrypt.h"
#include "framework/hint_movie_address.h"
#include "framework/input_manager_script.h"
#include "play_fixture.h"
#include "puzzle/question_manager_script.h"

namespace {

using testing::IsSupersetOf;

constexpr std::uint32_t SEED = 3;
// The longest that the game rightly keeps a player waiting is the end of the tutorial.
constexpr int LONGEST_WAIT = 900;
// Beyond this, the controls that are in reach lead nowhere.
constexpr int LONGEST_STAY = 12'000;
constexpr int FINGER = 0;

constexpr const char* PLACES[] = {"TapToStart", "StageSelect", "QuestionSelect", "Game",
                                  "Transfer",   "IssueCode",   "ResultClose",    "HintYes",
                                  "LeaveCraft", "DetailClose", "CraftRetry"};

bool IsInReach(SceneObject& control, const std::function<Ref<SceneObject>(Vec2)>& object_at) {
  const Vec2 point = Driver::ScreenPointOf(control);
  if (!Rect{{}, Screen::Size()}.Contains(point)) return false;
  for (Ref<SceneObject> hit = object_at(point); hit; hit = hit->Parent()) {
    if (hit.Get() == &control) return true;
  }
  return false;
}

Ref<SceneObject> SpriteButtonAt(Vec2 point) {
  const Layer layer(InputManagerScript::Instance()->m_NowLayer);
  const Ref<Collider> hit = Physics::OverlapPoint(Camera::Main()->ScreenToWorld(point), layer);
  return hit ? Ref<SceneObject>(hit->Object()) : nullptr;
}

// Where a press would now be taken.
std::vector<Vec2> ControlsInReach() {
  std::vector<Vec2> points;
  const auto collect = [&](const auto& controls, const auto& object_at) {
    for (const auto control : controls) {
      // Aiming for this one too would spend the run on downloading.
      if (control->Object().Name() == "DeleteDownloads") continue;
      if (!IsInReach(control->Object(), object_at)) continue;
      points.push_back(Driver::ScreenPointOf(control->Object()));
    }
  };
  if (EventSystem::Current()) collect(FindComponents<UiControl>(), EventSystem::ObjectAt);
  const auto input = InputManagerScript::Instance();
  if (input && !input->IsInvalidMode() && Camera::Main()) {
    collect(FindComponents<ButtonScript>(), SpriteButtonAt);
    collect(FindComponents<ToggleButtonScript>(), SpriteButtonAt);
  }
  return points;
}

class RandomPlayTest : public PlayTest {
 protected:
  // Filming every hint that it asks for would take minutes.
  RandomPlayTest() {
    const std::filesystem::path file = m_Folder.Path() / "hint.mp4";
    MovieWriter movie(file, 64, 64, 20);
    for (int frame = 0; frame < 4; ++frame) movie.Add(Picture(64, 64));
    movie.Finish();
    m_HintMovie.body = EZEncrypt::EncodeBytes(ReadFile(file));
  }

  // Every reply arrives before the next frame, so that the machine's speed does not steer the run.
  void Step(int frames = 1) {
    for (int frame = 0; frame < frames; ++frame, ++m_Frame) {
      World::Current().Step();
      while (Http::HasTraffic()) Http::WaitForTraffic();
    }
  }

  int Roll(int sides) { return static_cast<int>(m_Random() % sides); }

  Vec2 AnyPoint() {
    const int x = Roll(static_cast<int>(Screen::Size().x));
    return Vec2(x, Roll(static_cast<int>(Screen::Size().y)));
  }

  void Drag(Vec2 from, Vec2 to, int frames) {
    Input::Press(FINGER, from);
    for (int frame = 1; frame <= frames; ++frame) {
      Step();
      Input::Move(FINGER, Lerp(from, to, static_cast<float>(frame) / frames));
    }
    Input::Release(FINGER);
    Step();
  }

  void DrawSolution() {
    const auto questions = QuestionManagerScript::Instance();
    StrokePlayer player(QuestionFile::Load(questions->currentQuestion.questionUID).solution);
    for (int frame = 0; frame < 600 && !questions->IsQuestClear(); ++frame) {
      player.Feed();
      Step();
    }
    player.Stop();
    Step();
  }

  void Act(const std::vector<Vec2>& controls) {
    const int roll = Roll(100);
    const bool aims = !controls.empty() && Roll(2) == 0;
    const Vec2 point = aims ? controls[Roll(controls.size())] : AnyPoint();
    if (roll < 70) {
      Drag(point, point, 1 + Roll(4));
    } else if (roll < 94) {
      const Vec2 end = AnyPoint();
      Drag(point, end, 2 + Roll(30));
    } else if (roll < 97) {
      Input::Scroll({0, Roll(2) == 0 ? 1.0f : -1.0f});
    } else if (roll < 98) {
      Input::Type("x");
    } else if (roll < 99) {
      // Not a download: those run in pairs, and which of the two failed would be a race.
      m_Proxy->Inject("srv/", Roll(2) == 0 ? Fault::Drop : Fault::ServerError, 1);
    } else {
      World::Current().SetPaused(true);
      World::Current().SetPaused(false);
    }
    Step(Roll(3) == 0 ? Roll(30) : 1);
  }

  // The message after deleting the downloads, which has no button.
  static bool AsksForRestart() {
    const std::string text = SystemLanguageManager::GetText(TextIndex::RE_DOWNLOAD_COMPLETE_MSG);
    return std::ranges::any_of(FindComponents<UiLabel>(),
                               [&](Ref<UiLabel> label) { return label->GetText() == text; });
  }

  // Off the count of frames, since how many a download takes depends on the machine.
  void LaunchAndDownload() {
    m_Proxy->ClearFaults();
    m_Proxy->Inject(HintMovieAddress::FOLDER, m_HintMovie);
    Relaunch();
    Press({"DialogOk"});
    Driver::WaitUntil([] { return Driver::Find("CodeClose") || Driver::Find("StageSelect"); });
    Settle();
  }

  // The places that are on show.
  std::string LookAround() {
    std::string here;
    for (const std::string name : PLACES) {
      if (!Driver::Find(name)) continue;
      m_Visited.insert(name);
      here += name + " ";
    }
    return here;
  }

  bool HasJustOpenedAQuestion() {
    const Ref<QuestionBase> question = Driver::Find("Game") ? QuestionBase::Current() : nullptr;
    return question && std::exchange(m_Question, question) != question;
  }

  void Play(int frames) {
    std::string place;
    int arrival = 0;
    int last_free = 0;
    while (m_Frame < frames) {
      const std::string here = LookAround();
      if (std::exchange(place, here) != here) arrival = m_Frame;
      const std::vector<Vec2> controls = ControlsInReach();
      if (!controls.empty()) last_free = m_Frame;

      SCOPED_TRACE(fmt::format("frame {} at {}", m_Frame, place));
      ASSERT_EQ(World::Current().ErrorCount(), 0);
      ASSERT_LT(m_Frame - last_free, LONGEST_WAIT);
      ASSERT_LT(m_Frame - arrival, LONGEST_STAY);

      if (AsksForRestart()) {
        Quit();
        LaunchAndDownload();
      } else if (m_StaysInCraft && !controls.empty() && Driver::Find("Craft")) {
        const Vec2 button = Driver::ScreenPointOf(*Driver::Find("Craft"));
        Drag(button, button, 2);
      } else if (HasJustOpenedAQuestion() && Roll(4) > 0) {
        DrawSolution();
      } else {
        Act(controls);
      }
    }
  }

  ServedReply m_HintMovie;
  std::mt19937 m_Random{SEED};
  int m_Frame = 0;
  bool m_StaysInCraft = false;  // it goes straight back whenever it has left that mode
  std::set<std::string> m_Visited;
  Ref<QuestionBase> m_Question;
};

TEST_F(RandomPlayTest, FromAFirstLaunchCausesNoErrorAndNeverLeavesTheInputLocked) {
  LaunchAndDownload();
  Play(50'000);
  EXPECT_THAT(m_Visited, IsSupersetOf({"TapToStart", "Game", "ResultClose", "Transfer"}));
}

TEST_F(RandomPlayTest, FromTheUserStageModeCausesNoErrorAndNeverLeavesTheInputLocked) {
  LaunchAfterTutorial();
  Press({"Craft"});
  Driver::Await("LeaveCraft");
  m_StaysInCraft = true;
  Play(15'000);
  EXPECT_THAT(m_Visited, IsSupersetOf({"DetailClose", "CraftRetry"}));
}

}  // namespace
