/*
 * Takes a hint movie from a question's name to the end of its playing. One routine carries the
 * run: it downloads the scrambled file, restores it in the cache folder, starts the player and
 * waits for it. Callers follow m_State from DOWNLOAD through PLAY to END or ERROR. A return from
 * the background can settle the state first, so the routine looks at it again after playing.
 * StoreMove records the name in m_CacheSaveFileList, the list from which the later clean-ups work.
 */
#include "screens/hint_movie_manager_script.h"

#include <fmt/format.h>

#include "engine/io/file.h"
#include "engine/net/http.h"
#include "engine/video/movie.h"
#include "framework/debug.h"
#include "framework/ez_encrypt.h"
#include "framework/hint_movie_address.h"
#include "framework/settings.h"
#include "progress/game_data.h"

namespace {

using HintMovieAddress::BIN_EXTENSION;

// A server may have to make the movie first, so silence alone ends no request early.
constexpr float STALL_SECONDS = HintMovieManagerScript::TIME_OUT * Time::DELTA;

std::string UrlOf(const std::string& name) {
  const Settings& settings = Settings::Current();
  const std::string& server =
      settings.hint_movie_server.empty() ? settings.game_server : settings.hint_movie_server;
  return server + HintMovieAddress::FOLDER + "/" + name + BIN_EXTENSION;
}

}  // namespace

void HintMovieManagerScript::StartMoveDownload() {
  const StageInformation& page = *GameData::CurrentStage().stage;
  const int uid =
      static_cast<int>(page.questions.at(GameData::State().PlayMenuItemIdx).questionUID);
  Debug::Log(fmt::format("*** UNIQUE : {}", uid));
  if (uid < 0) {
    Debug::Log("QuestionConsecutiveNumbers ERROR");
    m_State = HINT_MOVE_STATE::ERROR;
    return;
  }
  std::string name =
      HintMovieAddress::FileName(Settings::Current().hint_name_key, page.displayedStageName, uid);
  Debug::Log(fmt::format("\n stageLabel : {}\n uniqueID : {}\n fileName : {}",
                         page.displayedStageName, uid, name));
  StartMoveDownload(std::move(name));
}

void HintMovieManagerScript::StartMoveDownload(std::string name) {
  if (m_State == HINT_MOVE_STATE::DOWNLOAD) return;
  m_ErrorCode.clear();
  // Set before the routine starts, so that a second call in the same frame already meets the guard
  // above.
  m_State = HINT_MOVE_STATE::DOWNLOAD;
  StartRoutine(DownLoadMove(std::move(name)));
}

// The name is taken by value because the routine goes on after its caller has returned.
Routine HintMovieManagerScript::DownLoadMove(std::string name) {
  RemoveMoveFile(name);  // of a run that ended during its playing
  const HttpOptions options{.url = UrlOf(name), .stall_seconds = STALL_SECONDS};
  Debug::Log("URL = " + options.url);
  if (!Http::IsReachable(options.url)) co_return Finish(HINT_MOVE_STATE::ERROR);

  HttpRequest request(options);
  // The limit counts frames, not seconds: at 60 frames a second, 5400 of them are 90 seconds.
  for (int frame = 0; frame < TIME_OUT && !request.IsDone(); ++frame) co_await NextFrame();
  if (!request.IsDone()) request.Abort();
  m_ErrorCode = request.Error();
  if (m_ErrorCode.empty()) {
    Debug::Log("Download Success!");
    try {
      StoreMove(name, request.Body());
    } catch (const std::exception& error) {
      m_ErrorCode = error.what();
    }
  }
  // A restore that throws nothing but leaves no file also counts as a failure; m_ErrorCode is then
  // empty.
  if (!m_ErrorCode.empty() || !IsChacheFileExists(name)) {
    Debug::Log(m_ErrorCode);
    co_return Finish(HINT_MOVE_STATE::ERROR);
  }

  // PLAY comes before the start of the player, since OnApplicationPause ends a run only in that
  // state.
  m_State = HINT_MOVE_STATE::PLAY;
  MoviePlayer::Play(GetCachePath(name));
  while (MoviePlayer::IsPlaying()) co_await NextFrame();
  // The return from the player has usually ended it already.
  if (m_State == HINT_MOVE_STATE::PLAY) {
    Finish(MoviePlayer::HasFailed() ? HINT_MOVE_STATE::ERROR : HINT_MOVE_STATE::END);
  }
}

void HintMovieManagerScript::OnApplicationPause(bool paused) {
  if (paused) return;
  RemoveMoveFileAll();
  if (m_State != HINT_MOVE_STATE::PLAY) return;
  MoviePlayer::Stop();  // its file is gone
  m_State = MoviePlayer::HasFailed() ? HINT_MOVE_STATE::ERROR : HINT_MOVE_STATE::END;
}

std::filesystem::path HintMovieManagerScript::GetCachePath(const std::string& name) {
  return GameData::GetCachePath() / name;
}

bool HintMovieManagerScript::IsChacheFileExists(const std::string& name) {
  return std::filesystem::exists(GetCachePath(name));
}

void HintMovieManagerScript::StoreMove(const std::string& name, const std::string& scrambled) {
  // Recorded before the first write, so that files left by a write that throws are still found by
  // Finish.
  m_CacheSaveFileList.push_back(name);
  const std::filesystem::path download = GetCachePath(name + BIN_EXTENSION);
  WriteFile(download, scrambled);
  WriteFile(GetCachePath(name), EZEncrypt::Decode(download));
}

void HintMovieManagerScript::Finish(HINT_MOVE_STATE outcome) {
  RemoveMoveFileAll();
  m_State = outcome;
}

void HintMovieManagerScript::RemoveMoveFile(const std::string& name) {
  // An empty name would make the path that of the cache folder itself.
  if (name.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(GetCachePath(name), ignored);
  std::filesystem::remove(GetCachePath(name + BIN_EXTENSION), ignored);
  std::erase(m_CacheSaveFileList, name);
}

void HintMovieManagerScript::RemoveMoveFileAll() {
  // RemoveMoveFile erases from the member list, so the loop runs over a copy that was swapped out.
  for (const std::string& name : std::exchange(m_CacheSaveFileList, {})) RemoveMoveFile(name);
}
