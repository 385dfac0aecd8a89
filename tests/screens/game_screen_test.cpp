/*
 * These tests play the game screen by taps and drags, then compare the layer's state, the stroke
 * count and the saved flags with what the player should get. Open takes question numbers from 1,
 * while GameData takes indexes from 0, hence the many AFTER_TUTORIAL - 1. The hint tests pass
 * through the dialog, an ad and a movie download, into which faults are injected through the proxy
 * or AdFaults, and they expect the cache folder to be empty afterwards. Relaunching without
 * leaving the screen stands for a killed game.
 */
#include <gmock/gmock.h>

#include "desktop/desktop_ads.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/physics/collider.h"
#include "engine/video/movie.h"
#include "framework/debug.h"
#include "framework/hint_movie_address.h"
#include "framework/settings.h"
#include "framework/sound_manager_script.h"
#include "framework/utility_manager_script.h"
#include "play_fixture.h"
#include "puzzle/physics_draw_manager_script.h"
#include "screens/game_layer_script.h"
#include "screens/hint_movie_manager_script.h"

namespace {

namespace fs = std::filesystem;
using State = GameLayerScript::State;
using MovieState = HintMovieManagerScript::HINT_MOVE_STATE;
using testing::HasSubstr;
using testing::Not;

class GameScreenTest : public PlayTest {
 protected:
  GameScreenTest() { StartPastTutorial(); }

  static State CurrentState() { return FindComponent<GameLayerScript>()->CurrentState(); }
  static int Strokes() { return PhysicsDrawManagerScript::Instance()->DrawCnt(); }

  // A short stroke by the right wall, which is out of the first question's way; a later one
  // lies above the earlier ones.
  static void Scribble(int later = 0) {
    const float y = 400 + 60 * later;
    Driver::Drag({900, y}, {940, y});
  }

  // Tries a real stroke, which stays on the screen if it is taken, so a test that counts strokes
  // must do so before calling this.
  static bool CanDraw() {
    const int before = Strokes();
    Scribble();
    return Strokes() > before;
  }

  static void AwaitHintOver() {
    // The movie state is awaited first, because a wait for IDLE alone could be met before the hint
    // has begun.
    ASSERT_TRUE(Driver::WaitUntil([] { return CurrentState() == State::HINT_MOVIE; }));
    ASSERT_TRUE(Driver::WaitUntil([] { return CurrentState() == State::IDLE; }));
  }

  // Leaves the result dialog open for the caller to use or close.
  static void ClearToResult() {
    Open(AFTER_TUTORIAL);
    Driver::Solve();
    Driver::Await("ResultDialog");
  }
};

// The wide screen puts the play buttons out at the sides of their holders; a narrow one stands
// them in the middle, with a narrower box to touch.
class PlayButtonsTest : public PlayTest {
 protected:
  void ExpectOnA(int width, int height, float exit_x, float other_x, float box_width) {
    // The window's size has to be set before the launch, so this fixture cannot share
    // GameScreenTest, whose constructor launches at once.
    m_Options.window_width = width;
    m_Options.window_height = height;
    StartPastTutorial();
    Open(AFTER_TUTORIAL);
    for (const std::string name : {"ExitButton4", "RetryButton4", "HintButton"}) {
      const Ref<SceneObject> button = Driver::Find(name);
      // The exit button has an offset of its own, since it stands out to the other side than retry
      // and hint do.
      EXPECT_FLOAT_EQ(button->LocalPosition().x, name == "ExitButton4" ? exit_x : other_x);
      EXPECT_EQ(button->LocalPosition().y, 0);
      const Vec2 box = button->GetComponent<Collider>()->GetShape().size;
      EXPECT_FLOAT_EQ(box.x, box_width) << name;
      EXPECT_FLOAT_EQ(box.y, 1.7f) << name;
    }
  }
};

TEST_F(PlayButtonsTest, StandOutAtTheSidesOfAWideScreen) {
  // 1136 by 640 is a ratio of about 1.78, while the narrow screen below, 1024 by 768, has 1.33.
  ExpectOnA(1136, 640, 0.75f, -0.68f, 1.38f);
}

TEST_F(PlayButtonsTest, StandInTheMiddleOfANarrowScreenWithANarrowerBox) {
  ExpectOnA(1024, 768, 0, 0, 1);
}

TEST_F(GameScreenTest, RetryAndExitRecordNothingAndOnlyABetterCountIsKept) {
  const int question = AFTER_TUTORIAL - 1;
  // Clears the question with the given number of strokes beyond the solution, and tells whether
  // the result dialog showed a new best. The mark is looked up before the dialog is closed, as it
  // goes with it.
  const auto clear_with_extra_strokes = [](int extra) {
    Open(AFTER_TUTORIAL);
    for (int stroke = 0; stroke < extra; ++stroke) Scribble(stroke);
    Driver::Solve();
    Driver::Await("ResultDialog");
    const bool is_new_best = static_cast<bool>(Driver::Find("NewBest"));
    Press({"ResultClose"});
    Driver::Await("QuestionSelect");
    return is_new_best;
  };

  Open(AFTER_TUTORIAL);
  Scribble();
  ASSERT_EQ(Strokes(), 1);
  Press({"RetryButton4"});
  EXPECT_EQ(Strokes(), 0);
  Press({"ExitButton4"});
  Driver::Await("QuestionSelect");
  // Neither the retry nor the exit may count as a clear.
  EXPECT_FALSE(GameData::CheckFlag(0, question, true));

  // The first clear shows no new best, as there is no earlier count to beat. If the solution takes
  // n strokes, the three clears have n + 2, n and n + 1, and only the second improves on the one
  // kept.
  EXPECT_FALSE(clear_with_extra_strokes(2));
  const int first = GameData::GetClearCnt(question);
  Press({"Notice"});  // of the latter ten
  EXPECT_TRUE(clear_with_extra_strokes(0));
  EXPECT_FALSE(clear_with_extra_strokes(1));

  LaunchToStageSelect();
  EXPECT_TRUE(GameData::CheckFlag(0, question, true));
  // Read after a relaunch, so it is the saved count: n, two fewer than the first clear's n + 2.
  // The last clear's n + 1 must not have replaced it.
  EXPECT_EQ(GameData::GetClearCnt(question), first - 2);
}

TEST_F(GameScreenTest, OnlyTheHintButtonIsTakenDuringTheClearWait) {
  // A page without movies answers the hint button with a dialog, whatever the question's state.
  const_cast<StageInformation&>(*GameData::CurrentStage().stage).hintMovieIsReady = false;
  Open(AFTER_TUTORIAL);
  Press({"HintButton", "DialogOk"});
  Driver::Wait(30);
  Press({"RetryButton4"});
  Driver::Solve();

  // Both taps come during the wait after the clear and must do nothing; had either been taken, the
  // state would have changed.
  Press({"RetryButton4", "ExitButton4"});
  EXPECT_EQ(CurrentState(), State::WAIT_DEFEAT);
  const Ref<AudioSource> music = SoundManagerScript::Instance()->m_BGMSource;
  // Checked first, because a volume of 0 on a source that has stopped would prove nothing.
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Volume(), 0);  // hushed for the clear
  // The hint button still answers here, but closing its dialog must neither end the wait nor bring
  // the music back.
  Press({"HintButton", "DialogOk"});
  Driver::Wait(30);
  EXPECT_EQ(CurrentState(), State::WAIT_DEFEAT);
  EXPECT_EQ(music->Volume(), 0);
  Press({"ResultClose"});
  Driver::Await("QuestionSelect");
}

TEST_F(GameScreenTest, AStrokeCutShortByASolidSoundsAndIsMarkedBeforeTheFingerLifts) {
  Open(AFTER_TUTORIAL);
  Settle();
  Spawn(R"({"layer": "QuestionLayer", "position": [0, 2], "shape": {"box": [0.5, 2]}})");
  Input::Press(0, {400, 450});
  Driver::Wait(3);
  // A single move from 400 to 736 crosses the solid box, so the stroke has to be cut between two
  // finger positions.
  Input::Move(0, {736, 450});
  Driver::Wait(2);
  // The finger is still down here: the cut itself ends the stroke, counts it and marks it.
  EXPECT_EQ(Strokes(), 1);
  EXPECT_TRUE(Driver::Find("StrokeEnd"));
  EXPECT_TRUE(SoundManagerScript::Instance()->IsPlayingSE(SoundManagerScript::SE::BLOCKED));
  Input::Release(0);
  Driver::Wait(60);
  // The mark is temporary and goes away by itself.
  EXPECT_FALSE(Driver::Find("StrokeEnd"));
}

// Slowly enough that no gap opens between its dots, the finger reaches the solid thing.
TEST_F(GameScreenTest, AStrokeThatCreepsUpToASolidIsMarkedAndSoundsOnce) {
  Open(AFTER_TUTORIAL);
  Settle();
  Spawn(R"({"layer": "QuestionLayer", "position": [0, 2], "shape": {"box": [0.5, 2]}})");
  Input::Press(0, {400, 450});
  Driver::Wait(3);
  float x = 400;
  // Steps of 2 keep the dots close together. The bound of 600 ends the loop if no mark appears,
  // and the failure message then tells how far the finger got.
  for (; x < 600 && !Driver::Find("StrokeEnd"); x += 2) {
    Input::Move(0, {x, 450});
    Driver::Wait();
  }
  EXPECT_TRUE(Driver::Find("StrokeEnd")) << x;
  EXPECT_TRUE(SoundManagerScript::Instance()->IsPlayingSE(SoundManagerScript::SE::BLOCKED));
  Driver::Wait(60);
  // The old mark must be gone before the wiggling starts, or it would be taken for a new one.
  ASSERT_FALSE(Driver::Find("StrokeEnd"));
  for (int wiggle = 0; wiggle < 20; ++wiggle) {
    // The finger alternates between x and x + 4, still pressed against the solid, and none of
    // these moves may mark it again.
    Input::Move(0, {x + wiggle % 2 * 4, 450});
    Driver::Wait();
    EXPECT_FALSE(Driver::Find("StrokeEnd")) << wiggle;
  }
  Input::Release(0);
  Driver::Wait();
}

TEST_F(GameScreenTest, AClearSurvivesAKillOnTheResultDialog) {
  ClearToResult();
  // The dialog was never closed, so the clear must have been saved by the time it showed.
  LaunchToStageSelect();
  EXPECT_TRUE(GameData::CheckFlag(0, AFTER_TUTORIAL - 1, true));
}

TEST_F(GameScreenTest, AHintIsAskedForOnceAndItsMovieIsReallyPlayed) {
  Open(1);
  // Declining must give the screen back, so that drawing works again.
  Press({"HintButton", "HintNo"});
  Driver::Wait(30);
  EXPECT_TRUE(CanDraw());

  Press({"HintButton", "HintYes"});
  AwaitHintOver();
  // The frame count shows that the movie was decoded and not merely skipped to its end.
  EXPECT_GT(MoviePlayer::FramesDecoded(), 50);
  EXPECT_TRUE(GameData::CheckHintWatchFlag(0));
  EXPECT_TRUE(fs::is_empty(GameData::GetCachePath()));

  // No HintYes this time: a watched hint plays without asking.
  Press({"HintButton"});
  AwaitHintOver();
  // The cache is emptied after each showing, so the second one downloads the movie again.
  EXPECT_EQ(RequestCount(HintMovieAddress::FOLDER), 2);
  EXPECT_TRUE(CanDraw());

  // Only the game's own name for a movie has it filmed.
  const std::string guess = HintMovieAddress::FileName("guessed", "First Strokes", 1) + ".bin";
  // The name was built with another key than the one in the settings, so it must match no movie,
  // even with the right label and number.
  EXPECT_FALSE(FindHintMovie(guess, Settings::Current().hint_name_key));
}

TEST_F(GameScreenTest, TheHintRoadIsLoggedInADevelopmentBuildOnly) {
  std::vector<std::string> lines;
  SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  Open(1);
  Press({"HintButton", "HintYes"});
  AwaitHintOver();
  // The sink holds a reference to the local list, so it must be taken off before the test ends.
  SetLogSink({});

  for (const std::string_view text :
       {"AndroidMovieRewardAd Show", "ShowMovieRewardAd description=",
        "OnMovieRewardAdDisplayComplete start", "OnMovieRewardAdDisplayComplete callback start",
        "*** UNIQUE : 1", "\n stageLabel : First Strokes\n uniqueID : 1\n fileName : ", "URL = ",
        "Download Success!"}) {
    // One comparison serves both kinds of build: each text must appear where debugging is enabled
    // and be absent where it is not.
    EXPECT_EQ(std::ranges::count_if(lines, [&](auto& line) { return line.starts_with(text); }) > 0,
              Debug::IsEnable())
        << '"' << text << '"';
  }
  // The key that movie names are made with must not show up in any line, whatever the build.
  for (const std::string& line : lines) {
    EXPECT_THAT(line, Not(HasSubstr(Settings::Current().hint_name_key)));
  }
}

TEST_F(GameScreenTest, EveryThirdRetryPulsesTheHintButtonAndTheHintDialogsOwnResetsDoNot) {
  Open(1);
  const auto pulses = [] {
    return Driver::Find("HintButton")->GetComponent<Animator>()->IsInState("scale");
  };
  for (int round = 0; round < 2; ++round) {
    // Two retries, then a hint dialog that is declined. If its reset counted, it would be the
    // third and the retry below only the fourth, which does not pulse.
    Press({"RetryButton4", "RetryButton4", "HintButton", "HintNo"});
    Driver::Wait(90);  // longer than a pulse
    EXPECT_FALSE(pulses());
    Press({"RetryButton4"});
    // The second round shows that the count starts over: the pulses come at the third and the
    // sixth retry.
    EXPECT_TRUE(pulses());
  }
}

TEST_F(GameScreenTest, AMovieThatAnEarlierRunLeftIsDeletedBeforeTheNextDownload) {
  const std::string name =
      HintMovieAddress::FileName(Settings::Current().hint_name_key, "First Strokes", 1);
  const auto leave_movie = [&] {
    // Both forms of the movie are left behind, the plain one and the one with the download's
    // extension.
    for (const std::string& file : {name, name + HintMovieAddress::BIN_EXTENSION}) {
      WriteFile(GameData::GetCachePath() / file, "of an earlier run");
    }
  };
  leave_movie();
  Open(1);
  // The download fails, so nothing new is stored, and the empty folder shows that the old files
  // were deleted before it.
  m_Proxy->Inject(HintMovieAddress::FOLDER, Fault::ServerError, 1);
  Press({"HintButton", "HintYes", "DialogOk"});
  EXPECT_TRUE(fs::is_empty(GameData::GetCachePath()));

  // Back from the background while it plays: the movie is over.
  leave_movie();
  Driver::Wait(30);
  Press({"HintButton", "HintYes"});
  const auto movies = HintMovieManagerScript::Instance();
  ASSERT_TRUE(Driver::WaitUntil([&] { return movies->GetState() == MovieState::PLAY; }));
  // The file has the same name as the one left behind, so its content is what tells the new movie
  // from the old.
  EXPECT_NE(ReadFile(GameData::GetCachePath() / name), "of an earlier run");
  World::Current().SetPaused(true);
  World::Current().SetPaused(false);
  // Checked without a step in between: returning ends the movie and deletes its file at once.
  EXPECT_EQ(movies->GetState(), MovieState::END);
  EXPECT_FALSE(MoviePlayer::IsPlaying());
  EXPECT_TRUE(fs::is_empty(GameData::GetCachePath()));
  AwaitHintOver();
  // A movie that was cut short in this way still counts as watched.
  EXPECT_TRUE(GameData::CheckHintWatchFlag(0));
}

TEST_F(GameScreenTest, AHintThatFailsIsReportedAndNotCountedAsWatched) {
  // Each entry prepares one way to fail. The first three are used up by a single request, while
  // the ad fault holds for 100 shows and would spoil any round after it, so it stands last.
  const std::function<void()> faults[] = {
      [&] { m_Proxy->Inject(HintMovieAddress::FOLDER, Fault::ServerError, 1); },
      [&] { m_Proxy->Inject(HintMovieAddress::FOLDER, ServedReply{.body = "no header"}, 1); },
      [&] {
        m_Proxy->Inject(HintMovieAddress::FOLDER, ServedReply{.body = std::string(999, 0)}, 1);
      },
      [] { AdFaults::Current().shows = 100; }};
  Open(1);
  for (const auto& inject : faults) {
    inject();
    Press({"HintButton", "HintYes", "DialogOk"});
    Driver::Wait(30);
    EXPECT_FALSE(GameData::CheckHintWatchFlag(0));
    EXPECT_TRUE(fs::is_empty(GameData::GetCachePath()));
    // Whatever failed, the lock on the input must be released, or the player could not go on.
    EXPECT_FALSE(IsInputLocked());
    EXPECT_TRUE(CanDraw());
  }
}

TEST_F(GameScreenTest, TheClickThatClosesAnAdMovieReachesNothingBehindIt) {
  Settings::Current().show_ad_panels = true;
  Open(1);
  // One point lies where Scribble draws, the other on the exit button: a tap that got through
  // would leave a stroke or leave the game.
  for (const Vec2 point : {Vec2(900, 400), Driver::ScreenPointOf(*Driver::Find("ExitButton4"))}) {
    Press({"HintButton", "HintYes"});
    Driver::Await("AdFullScreen");
    Driver::TapAt(point);
    Settle();
    ASSERT_TRUE(Driver::Find("Game"));
    // This holds in the second round too, although CanDraw left a stroke in the first, so the hint
    // has to clear the strokes.
    EXPECT_EQ(Strokes(), 0);
    EXPECT_TRUE(CanDraw());
  }
}

TEST_F(GameScreenTest, SharesReachTheOutboxAndTheFifthOpensTheSecretPage) {
  ClearToResult();
  // These are four shares, one short of what the secret page needs; repeats of the same kind count
  // as well.
  Press({"ShareTweet", "ShareLine", "ShareMore", "ShareLine"});
  EXPECT_FALSE(GameData::CheckUnlockQuestion(GameData::QuestionKind::SECRET2));
  Press({"ShareLine"});
  EXPECT_TRUE(GameData::CheckUnlockQuestion(GameData::QuestionKind::SECRET2));

  std::map<std::string, int> files;
  for (const fs::path& file : fs::directory_iterator(m_Options.data / "outbox")) {
    ++files[file.extension()];
    if (file.extension() != ".txt") continue;
    EXPECT_THAT(ReadFile(file), HasSubstr("First Strokes Zindo.5"));
  }
  // All five shares leave a text. ShareLine was pressed three times, so with only two pictures it
  // cannot add one each time.
  EXPECT_EQ(files, (std::map<std::string, int>{{".png", 2}, {".txt", 5}}));

  Press({"ResultClose"});
  Driver::Await("QuestionSelect");
  // The screenshot made for sharing is removed on the way out.
  EXPECT_FALSE(FileExists(UtilityManagerScript::GetScreenShotPath()));
}

TEST_F(GameScreenTest, TheWayOutPassesAFailingAdAndTheReviewPrompt) {
  GameData::State().ReviewPopupFlag = true;
  // One below the limit, so this clear is the one that brings up the review prompt, while the
  // single ad fault strikes on the same way out.
  GameData::State().ReviewCheckCount = GameData::REVIEW_VIEW_COUNT - 1;
  AdFaults::Current().shows = 1;
  ClearToResult();
  Press({"ResultClose"});
  Driver::Await("QuestionSelect");
  // The count starts again from zero once the prompt is due.
  EXPECT_EQ(GameData::State().ReviewCheckCount, 0);
}

}  // namespace
