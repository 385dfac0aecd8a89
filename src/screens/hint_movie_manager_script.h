// Downloads a question's hint movie, unscrambles it and plays it over the whole window. The game
// screen starts it and polls its state. No file of a movie outlasts its playing.
#pragma once

#include <filesystem>
#include <string>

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
  void OnApplicationQuit() override { RemoveMoveFiles(); }
  void OnDestroy() override { RemoveMoveFiles(); }

  Routine DownLoadMove(std::string name);
  // Throws when the file cannot be written or restored.
  void StoreMove(const std::string& name, const std::string& scrambled);
  void Finish(HINT_MOVE_STATE outcome);
  void RemoveMoveFiles();

  HINT_MOVE_STATE m_State = HINT_MOVE_STATE::WAIT;
  std::string m_ErrorCode;
  std::filesystem::path m_DownloadFile;  // both empty when there are no files
  std::filesystem::path m_MovieFile;
};
