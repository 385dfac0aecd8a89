// Downloads a question's hint movie, unscrambles it and plays it over the whole window. The game
// screen starts it and polls its state. No file of a movie outlasts its playing, and one that an
// earlier run left behind goes before the next download of that movie.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/singleton_script.h"

class HintMovieManagerScript : public SingletonScript<HintMovieManagerScript> {
 public:
  enum class HINT_MOVE_STATE { WAIT, DOWNLOAD, ERROR, PLAY, END };

  static constexpr int TIME_OUT = 5400;  // frames

  // For the question being played.
  void StartMoveDownload();
  // Does nothing while another is downloading.
  void StartMoveDownload(std::string name);

  HINT_MOVE_STATE GetState() const { return m_State; }
  void Reset() { m_State = HINT_MOVE_STATE::WAIT; }
  // Why the last download failed, where that is known.
  const std::string& ErrorCode() const { return m_ErrorCode; }

 private:
  void OnCreate() override { ClaimInstance(); }
  // Coming back from the background means that the player is over.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override { RemoveMoveFileAll(); }
  void OnDestroy() override { RemoveMoveFileAll(); }

  // In the temporary cache folder.
  static std::filesystem::path GetCachePath(const std::string& name);
  static bool IsChacheFileExists(const std::string& name);

  Routine DownLoadMove(std::string name);
  // Throws when the file cannot be written or restored.
  void StoreMove(const std::string& name, const std::string& scrambled);
  void Finish(HINT_MOVE_STATE outcome);
  // The scrambled download and the movie restored from it.
  void RemoveMoveFile(const std::string& name);
  void RemoveMoveFileAll();

  HINT_MOVE_STATE m_State = HINT_MOVE_STATE::WAIT;
  std::string m_ErrorCode;
  std::vector<std::string> m_CacheSaveFileList;  // movies of this run whose files may be there
};
