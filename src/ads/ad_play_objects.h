#pragma once

#include <string>
#include <vector>

#include "ads/ad_manager.h"

namespace jp::co::vesko::ad {

// One request for a rewarded movie. Play reports once for each attempt: success after a full view,
// failure with CANCEL when the player left early, or failure with a text for the player. After that
// last kind, Play again tries the spot's next unit, until IsImpossibleMoviePlay.
//
// The result action may call Play again, or destroy this object.
class AdMovieRewardPlayObject {
 public:
  using Result = Action<bool, const std::string&>;

  static constexpr char CANCEL[] = "Cancel";

  AdMovieRewardPlayObject() = default;
  AdMovieRewardPlayObject(const AdMovieRewardPlayObject&) = delete;
  AdMovieRewardPlayObject& operator=(const AdMovieRewardPlayObject&) = delete;
  ~AdMovieRewardPlayObject() { onMovieRewardAdCallbackDelete(); }

  void Init(const std::string& spot_id, AdManager& manager);
  void Play(Result result);
  bool IsImpossibleMoviePlay() const;
  // Stops listening to the current movie.
  void onMovieRewardAdCallbackDelete();

 private:
  void OnFailed(const std::string& description);
  void OnWatched();
  void OnClosed();
  void Report(bool success, const std::string& message);

  AdManager* m_Manager = nullptr;
  std::vector<AdUnit> m_Units;  // the drawn one, then the fallbacks by falling weight
  std::size_t m_Attempt = 0;
  Result m_Callback;
  bool m_IsSuccess = false;
  Ref<MovieRewardAd> m_MovieRewardAd;
};

// No screen offers expandable movies, so this never has one to play.
class AdExpansionPossibleMoviePlayObject {
 public:
  static AdExpansionPossibleMoviePlayObject& Instance() {
    return World::State<AdExpansionPossibleMoviePlayObject>();
  }

  void Init(const std::string& /*spot_id*/, float /*bottom*/, float /*trailing*/, AdManager&) {
    m_IsInit = true;
  }
  bool IsInit() const { return m_IsInit; }
  void Show() {}
  void Hide() {}
  bool IsImpossibleMoviePlay() const { return true; }

 private:
  bool m_IsInit = false;
};

}  // namespace jp::co::vesko::ad
