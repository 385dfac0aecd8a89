/*
 * Plays one movie at a time while the world is paused. Play notes the file and pauses; the first
 * Advance opens it, so an unreadable movie shows up there, is logged and ends through Stop. The
 * calls share one PlayerState, whose Playback stays after the end so that its frame count can
 * still be read.
 */
#include <algorithm>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/video/movie.h"

inline namespace engine {
namespace {

// The most that one call moves a movie on. A longer wait, such as the decoder's first start or a
// busy machine, holds the movie back instead of skipping what it shows.
constexpr double LONGEST_STEP = 0.1;  // seconds

struct Playback {
  explicit Playback(std::filesystem::path file) : file(std::move(file)) {}

  // False once the movie is over. Throws DataError.
  bool Advance(double elapsed) {
    if (!reader) {
      reader.emplace(file);
      ReadNext();
      if (!next) throw DataError(file.string() + ": the movie has no pictures");
    }
    seconds += std::min(elapsed, LONGEST_STEP);
    // One picture is decoded ahead, to tell when the shown one must give way. The first is shown
    // whatever its time. At 10 pictures a second, a first call with 0.016 shows picture 0, then
    // reads picture 1, due at 0.1, and leaves it waiting, with frames_decoded at 2.
    while (next && (shown.Empty() || next->seconds <= seconds)) {
      shown = std::move(next->picture);
      ReadNext();
    }
    return next || seconds < reader->Duration();
  }

  void ReadNext() {
    if (reader->Next(next.emplace())) {
      ++frames_decoded;
    } else {
      next.reset();
    }
  }

  std::filesystem::path file;
  std::optional<MovieReader> reader;
  std::optional<MovieReader::Frame> next;
  Picture shown;
  double seconds = 0;
  int frames_decoded = 0;
};

struct PlayerState : System {
  void BeginFrame() override {
    if (!Platform::HasWindow()) {
      while (playing) MoviePlayer::Advance(LONGEST_STEP);
    }
  }

  std::optional<Playback> playback;
  bool playing = false;
  bool failed = false;
};

PlayerState& State() { return World::State<PlayerState>(); }

}  // namespace

void MoviePlayer::Play(const std::filesystem::path& file) {
  PlayerState& state = State();
  state.playback.emplace(file);
  state.playing = true;
  state.failed = false;
  World::Current().SetPaused(true);
}

bool MoviePlayer::IsPlaying() { return State().playing; }

int MoviePlayer::FramesDecoded() { return State().playback ? State().playback->frames_decoded : 0; }

bool MoviePlayer::HasFailed() { return State().failed; }

const Picture* MoviePlayer::Advance(double seconds) {
  PlayerState& state = State();
  if (!state.playing) return nullptr;
  try {
    if (state.playback->Advance(seconds)) return &state.playback->shown;
  } catch (const DataError& error) {
    WriteLog(LogLevel::Warning, error.what());
    state.failed = true;
  }
  Stop();
  return nullptr;
}

float MoviePlayer::Progress() {
  const std::optional<Playback>& playback = State().playback;
  // There is no reader before the first Advance or after Stop, and progress is then 0.
  const double duration = playback && playback->reader ? playback->reader->Duration() : 0;
  return duration > 0 ? std::min(playback->seconds / duration, 1.0) : 0;
}

void MoviePlayer::Stop() {
  PlayerState& state = State();
  // Without this, a stray call would resume a world that was paused for another reason.
  if (!state.playing) return;
  state.playing = false;
  state.playback->reader.reset();
  state.playback->next.reset();
  state.playback->shown = {};
  World::Current().SetPaused(false);
}

}  // namespace engine
