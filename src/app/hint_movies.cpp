/*
 * Turns the name of a requested movie into a question, and a question into a movie. FindHintMovie
 * only works out which question is meant and returns a recipe; the slow part, Film, waits until
 * the recipe's `make` is called. Film runs a separate program that writes the movie to a temporary
 * file, then reads, deletes and encodes that file. RenderHintMovie does the drawing: it plays the
 * solution step by step and adds a picture after each advance.
 */
#include "app/hint_movies.h"

#include <fmt/format.h>

#include <charconv>

#include "app/install.h"
#include "app/question_runner.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/capture.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/platform/process.h"
#include "engine/scene/template.h"
#include "engine/video/movie.h"
#include "framework/ez_encrypt.h"
#include "framework/hint_movie_address.h"
#include "progress/game_constants.h"
#include "progress/master_data.h"
#include "puzzle/vocabulary.h"

namespace {

// Modest, because the player waits while the movie is made.
constexpr int WIDTH = 710;
constexpr int HEIGHT = 400;
// Three steps a picture is normal speed, since the movie's rate is the frame rate divided by the
// same number. One step a picture is a third of that speed.
constexpr int STEPS_PER_PICTURE = 3;

constexpr int SLOW_MOTION_STEPS = 60;  // of each touch, so that the eye can follow the finger
constexpr int STILL_PICTURES = 16;     // at the beginning and at the end
constexpr int CLEAR_MARK_PICTURES = 8;

constexpr char OVERLAY_TEMPLATE[] = "templates/screens/hint_movie.json";

// The header has a language, and the backdrop's pattern would take most of the filming time.
void HideTrimmings(const SceneObject& field) {
  for (const auto part : field.FindChild(TEXT_AREA_NAME)->GetComponentsInChildren<Renderer>()) {
    part->SetEnabled(false);
  }
  field.FindChild("Arena/Backdrop")->GetComponent<Renderer>()->SetEnabled(false);
}

void FollowFinger(SceneObject& hand) {
  hand.SetActive(Input::PointerHeld());
  hand.SetPosition(Camera::Main()->ScreenToWorld(Input::PointerPosition()));
}

// The number of the question whose movie has that name, if there is one.
std::optional<int> QuestionNamedBy(const std::string& file_name, const std::string& name_key) {
  // Stays 0 when the tail does not start with a number, and is then turned down below.
  int number = 0;
  // In a name without an underscore, npos + 1 wraps round to 0, so the whole name is the tail.
  const std::string_view tail = std::string_view(file_name).substr(file_name.find('_') + 1);
  std::from_chars(tail.data(), tail.data() + tail.size(), number);
  if (number < 1 || !FileExists(ContentFolder() / QuestionFile::PathOf(number))) return {};

  // Pages count from 1. With 20 items a page, question 20 would be on page 1 and question 21 on
  // page 2.
  const int stage_uid = (number - 1) / GameData::MENU_ITEM_MAX + 1;
  const Json master = ComposeMasterData(ContentFolder());
  for (const Json& page : master["stageList"].AsArray()) {
    if (page["stage"]["stageUID"].AsInt() != stage_uid) continue;
    const std::string& label = page["stage"]["displayedStageName"].AsString();
    const std::string name = HintMovieAddress::FileName(name_key, label, number);
    // The number read from the name is only a candidate. The full name is composed again from the
    // key and the page's label, and must match exactly.
    if (file_name == name + HintMovieAddress::BIN_EXTENSION) return number;
  }
  return {};
}

// Scrambled, as the game expects a movie.
std::string Film(int number) {
  // The random part keeps two filmings at the same time from writing to one file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("zindo-hint-" + ToHex(SecureRandomBytes(12)) + ".mp4");
  const bool succeeded = RunProcess({(BuildFolder() / "zindo-tool").string(), "hint-movie",
                                     std::to_string(number), "--out", file.string()});
  const std::optional<std::string> movie = TryReadFile(file);
  // Removed before the check, so that a failed filming leaves nothing behind either.
  std::filesystem::remove(file);
  if (!succeeded || !movie) {
    throw std::runtime_error(fmt::format("cannot film the hint of question {}", number));
  }
  return EZEncrypt::EncodeBytes(*movie);
}

}  // namespace

void RenderHintMovie(const QuestionFile& question, const std::filesystem::path& file) {
  QuestionRunner runner;
  runner.Open(question);
  runner.Play(question.solution);
  runner.Step();
  HideTrimmings(runner.Field().Object());
  const Ref<SceneObject> hand =
      Instantiate(Assets::Load<Template>(OVERLAY_TEMPLATE))->FindChild("Hand");

  MovieWriter movie(file, WIDTH, HEIGHT, Time::FRAME_RATE / STEPS_PER_PICTURE);
  int touch_age = 0;  // pictures
  const auto film = [&] {
    // Counted before the step, so a finger that lands during a step is first counted at the next
    // picture. Pictures 1 to 60 of a touch advance one step each, later ones three; lifting the
    // finger starts the count again.
    touch_age = Input::PointerHeld() ? touch_age + 1 : 0;
    const bool is_slow = touch_age > 0 && touch_age <= SLOW_MOTION_STEPS;
    runner.Step(is_slow ? 1 : STEPS_PER_PICTURE);
    FollowFinger(*hand);
    movie.Add(CaptureScreen(WIDTH, HEIGHT));
  };
  const auto hold_still = [&] {
    // One capture serves all the pictures, as the world does not move in between.
    const Picture still = CaptureScreen(WIDTH, HEIGHT);
    for (int picture = 0; picture < STILL_PICTURES; ++picture) movie.Add(still);
  };

  hold_still();
  while (!runner.IsCleared() && runner.Frame() < QuestionRunner::MAX_FRAMES) film();
  // The loop also ends at the frame limit, so the clear has to be checked again.
  if (!runner.IsCleared()) {
    throw std::runtime_error(fmt::format("question {}: its solution fails", question.number));
  }
  runner.Field().ShowClear();
  for (int picture = 0; picture < CLEAR_MARK_PICTURES; ++picture) film();
  hold_still();
  movie.Finish();
}

std::optional<FileRecipe> FindHintMovie(const std::string& file_name, const std::string& name_key) {
  const std::optional<int> number = QuestionNamedBy(file_name, name_key);
  if (!number) return {};
  const std::string question = ReadFile(ContentFolder() / QuestionFile::PathOf(*number));
  // The edition is a hash of the question's file, so an edited question gets another edition.
  // `number` is captured by copy, because the recipe outlives this call.
  return FileRecipe{.edition = ToHex(Sha256(question)), .make = [number] { return Film(*number); }};
}
