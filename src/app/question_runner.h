// Plays questions in the real runtime with no screens, servers or saved progress around them: for
// replays, tests, benchmarks, thumbnails and hint movies. It owns the world. Only a question that
// hosts a user stage gets the local services, and is open once its stage is up.
//
//   QuestionRunner runner;
//   const QuestionFile question = QuestionFile::Load(7);
//   runner.Open(question);
//   runner.Play(question.solution);
//   if (runner.RunToClear()) Save(runner.Capture());
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/question_file.h"
#include "app/registry.h"
#include "engine/graphics/picture.h"
#include "puzzle/play_field.h"

class LocalServices;

class QuestionRunner {
 public:
  // A solution must clear within this many frames.
  static constexpr int MAX_FRAMES = 1800;

  // The registry must outlive the runner.
  explicit QuestionRunner(std::string_view language = "en", const Registry& types = GameRegistry());
  ~QuestionRunner();

  // Leaves the question that is open first. The next Step is the new one's first frame. Throws
  // DataError when it cannot be built.
  void Open(const QuestionFile& question);
  // As the player's exit button does; it takes a frame.
  void Leave();

  // Replaces the input that is playing. Its frame 0 is the next Step.
  void Play(Strokes strokes);
  bool IsPlaying() const { return !m_Player.IsDone(); }
  void Step(int frames = 1);
  // Steps until the question clears or Frame() reaches the limit.
  bool RunToClear(int frame_limit = MAX_FRAMES);

  // Whether the player's retry button would work now.
  bool CanRetry() const;
  // Stops the input and presses that button, which takes a frame; says whether it worked.
  bool Retry();

  // Frames since the question was opened or retried.
  int Frame() const { return m_Frame; }
  // As on the game screen, a clear counts once it has been seen.
  bool IsCleared() const { return m_Cleared; }
  // Callback errors since the runner was made.
  int ErrorCount() const { return m_World.ErrorCount(); }
  // The finished strokes, oldest first.
  static std::vector<Ref<SceneObject>> FinishedStrokes();

  // The clear mark is not on it until Field().ShowClear() is called.
  Picture Capture() const;
  PlayField& Field() const { return *m_Field; }

 private:
  class Source;
  class Driver;

  void AwaitHostedStage();

  World m_World;
  std::unique_ptr<LocalServices> m_Services;  // in the world's scratch folder
  std::shared_ptr<Source> m_Source;
  Ref<Driver> m_Driver;
  Ref<PlayField> m_Field;
  StrokePlayer m_Player;
  int m_Frame = 0;
  bool m_Cleared = false;
};
