/*
 * Holds thumbnail requests in a queue and starts the oldest from the frame update while fewer than
 * MAX_DOWNLOAD run. A reply frees its place and leaves the running list before the caller's
 * callback hears of it.
 */
#include "userstage/service/thumbnail_manager.h"

#include "userstage/service/craft_connect_manager.h"

namespace jp::co::vesko::physics::craft {

void ThumbnailManager::AddQueue(int craft_id, Callback callback) {
  Instance()->m_DownloadQueue.push_back({craft_id, std::move(callback)});
}

bool ThumbnailManager::CancelQueue(int craft_id) {
  auto& queue = Instance()->m_DownloadQueue;
  const auto waiting = std::ranges::find(queue, craft_id, &ThumbnailQueueData::craft_id);
  if (waiting == queue.end()) return false;
  queue.erase(waiting);
  return true;
}

void ThumbnailManager::CancelAllQueue() {
  // The queue is swapped out first, so a callback that adds a request does not change the
  // container being walked.
  for (const auto& waiting : std::exchange(Instance()->m_DownloadQueue, {}))
    waiting.callback(nullptr);
  for (const auto& running : std::exchange(Instance()->m_CurrentQueueList, {})) running(nullptr);
}

void ThumbnailManager::Update() {
  if (m_DownloadQueue.empty() || m_DownloadCount >= MAX_DOWNLOAD) return;
  const ThumbnailQueueData entry = std::move(m_DownloadQueue.front());
  m_DownloadQueue.pop_front();
  ++m_DownloadCount;
  m_CurrentQueueList.push_back(entry.callback);
  const auto answer = [this, entry](const ThumbnailData* data) {
    // The place is freed here and not in CancelAllQueue, so a cancelled download counts until its
    // reply comes.
    --m_DownloadCount;
    std::erase(m_CurrentQueueList, entry.callback);
    entry.callback(data);
  };
  CraftConnectManager::Instance()->GetThumbnail(entry.craft_id, {this, answer});
}

}  // namespace jp::co::vesko::physics::craft
