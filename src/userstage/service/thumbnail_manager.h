#pragma once

#include <deque>

#include "userstage/service/craft_records.h"
#include "userstage/service/lazy_manager.h"

namespace jp::co::vesko::physics::craft {

// Fetches small thumbnails in turn, so that a long list never fires all its requests at once: two
// run at a time, and one starts in a frame.
class ThumbnailManager : public LazyManager<ThumbnailManager> {
 public:
  static constexpr char NAME[] = "ThumbnailManager";
  static constexpr int MAX_DOWNLOAD = 2;

  using Callback = Action<const ThumbnailData*>;  // null on a failure

  static void AddQueue(int craft_id, Callback callback);
  // Drops that stage's waiting request unanswered; says whether there was one.
  static bool CancelQueue(int craft_id);
  // Answers every request with null. Those already running answer again when their reply comes.
  static void CancelAllQueue();

 private:
  struct ThumbnailQueueData {
    int craft_id;
    Callback callback;
  };

  void Update() override;

  std::deque<ThumbnailQueueData> m_DownloadQueue;
  std::vector<Callback> m_CurrentQueueList;
  int m_DownloadCount = 0;
};

}  // namespace jp::co::vesko::physics::craft
