/*
 * Writes a short movie whose colours tell its pictures apart, then plays it back by advancing the
 * time by hand or by stepping the world. A component in the world logs each pause and resume, so
 * the tests can check that playback stops the game and lets it go on afterwards, also when the
 * file cannot be played.
 */
#include "engine/video/movie.h"

#include <gmock/gmock.h>

#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;

class PauseLog : public Component {
 public:
  std::vector<bool> m_Pauses;

 private:
  void OnApplicationPause(bool paused) override { m_Pauses.push_back(paused); }
};

// The movie lasts a second; in each of its ten frames, red is 20 times the frame's number.
class MovieTest : public EngineTest {
 protected:
  // The body runs after the members below are built, so the path is ready. The pictures grow wider
  // than the 70 pixels the writer was opened with, from 70 to 79.
  MovieTest() {
    MovieWriter writer(m_File, 70, 38, 10);
    for (int i = 0; i < 10; ++i) writer.Add(Picture(70 + i, 38, Color::FromBytes(20 * i, 90, 200)));
    writer.Finish();
  }

  const std::filesystem::path m_File = m_Assets.Path() / "hint:1";
  const Ref<PauseLog> m_Log = Spawn("{}")->AddComponent<PauseLog>();
};

TEST_F(MovieTest, ShowsEachPictureInItsTimeWhileTheWorldIsPaused) {
  MoviePlayer::Play(m_File);
  for (int i = 0; i < 10; ++i) {
    // The first step of 0.05 lands in the middle of a picture and the rest stay there: 0.05, 0.15,
    // up to 0.95. The next would be 1.05, past the end.
    const Picture* picture = MoviePlayer::Advance(i == 0 ? 0.05 : 0.1);
    ASSERT_TRUE(picture) << i;
    EXPECT_NEAR(picture->At(69, 37).r, 20 * i, 6);
    EXPECT_NEAR(picture->At(0, 0).b, 200, 6);
  }
  EXPECT_NEAR(MoviePlayer::Progress(), 0.95f, 0.001f);
  EXPECT_THAT(m_Log->m_Pauses, ElementsAre(true));
  EXPECT_FALSE(MoviePlayer::Advance(0.1));
  EXPECT_THAT(m_Log->m_Pauses, ElementsAre(true, false));
}

// As when the decoder starts for the first time in a run, or the machine is busy.
TEST_F(MovieTest, ALongWaitBetweenPicturesHoldsTheMovieInsteadOfSkippingIt) {
  MoviePlayer::Play(m_File);
  std::vector<int> shown;
  while (const Picture* picture = MoviePlayer::Advance(shown.empty() ? 0.05 : 3.0)) {
    // Encoding may shift red a little, but frames are 20 apart, so rounding finds the number.
    shown.push_back(static_cast<int>(std::lround(picture->At(69, 37).r / 20.0)));
  }
  EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
}

TEST_F(MovieTest, WithNoWindowItIsDecodedWholeByTheNextFrame) {
  MoviePlayer::Play(m_File);
  Step();
  EXPECT_EQ(MoviePlayer::FramesDecoded(), 10);
  EXPECT_FALSE(MoviePlayer::IsPlaying() || MoviePlayer::HasFailed());
  EXPECT_THAT(m_Log->m_Pauses, ElementsAre(true, false));
}

TEST_F(MovieTest, TheGameResumesAfterAFileThatIsNoMovie) {
  m_Assets.Write("playlist", "ffconcat version 1.0\nfile hint:1\n");
  std::filesystem::resize_file(m_File, std::filesystem::file_size(m_File) / 2);
  for (const char* name : {"missing", "playlist", "hint:1"}) {
    // The log is shared by all three rounds, so each starts it afresh.
    m_Log->m_Pauses.clear();
    MoviePlayer::Play(m_Assets.Path() / name);
    Step();
    EXPECT_TRUE(MoviePlayer::HasFailed()) << name;
    EXPECT_THAT(m_Log->m_Pauses, ElementsAre(true, false)) << name;
  }
}

TEST_F(MovieTest, AFileThatCannotBeWrittenIsAnError) {
  EXPECT_THAT([&] { MovieWriter(m_Assets.Path() / "no/folder.mp4", 16, 16, 30); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("folder.mp4")));
}

}  // namespace
