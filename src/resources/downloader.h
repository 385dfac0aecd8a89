// The download queue. It works on the first few entries, tries a failed request again, checks each
// body against its record's CRC-32, and then stores the file, unpacks the pack, or only hands the
// bytes over. One entry's failure does not stop the others.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http.h"
#include "engine/scene/component.h"
#include "resources/asset_information.h"

namespace jp::co::trevosk::resman::net {

struct DownloadQueue;

struct DownloadingCallback {
  Listeners<DownloadQueue&, float> OnProgress;  // in percent
  Listeners<DownloadQueue&, const std::string&> OnDownloadSuccessful;
  Listeners<DownloadQueue&> OnDownloadFailed;
};

// One requested file.
struct DownloadQueue {
  enum class QueueStatus {
    INIT,
    PREPARE,
    DOWNLOADING,
    DOWNLOADED,
    WRITING_TO_DISK,
    FINISHED,
    ERROR
  };
  enum class ErrorCode { OK, FAILED, BROKEN, ABORTED };

  // The content server's address.
  static const std::string& BaseUrl();
  static void SetBaseUrl(std::string url);

  explicit DownloadQueue(AssetRecord information) : Information(std::move(information)) {}

  std::string Url() const { return BaseUrl() + "/" + Information->assetPath; }

  AssetRecord Information;
  DownloadingCallback callback;
  bool EnableCRCCheck = true;
  bool EnableAutoSave = true;

  QueueStatus Status = QueueStatus::PREPARE;
  bool Finished = false;
  ErrorCode Result = ErrorCode::FAILED;
  int RetryCount = 0;  // failed attempts so far
  std::optional<HttpRequest> www;
};

class Downloader : public Component {
 public:
  using Entry = std::shared_ptr<DownloadQueue>;

  // The scene's, or a new one. It survives scene loads.
  static Ref<Downloader> Instance();

  void Queue(Entry entry) { m_Queue.push_back(std::move(entry)); }
  int Count() const { return static_cast<int>(m_Queue.size()); }
  bool QueueEmpty() const { return m_Queue.empty(); }
  // Ends every entry as ABORTED, without an event.
  void ClearDownloadingQueue();

  int poolSize = 2;
  int retryLimit = 5;
  float stallSeconds = 10;
  bool EnableDownloading = true;
  DownloadingCallback callback;  // for every entry, after the entry's own

 private:
  void OnCreate() override;
  void Update() override;

  void Advance(const Entry& entry);
  void StartRequest(DownloadQueue& entry);
  void PollRequest(DownloadQueue& entry);
  void TakeBody(const Entry& entry);
  Routine WriteToDisk(std::string data, Entry entry);
  void Succeed(DownloadQueue& entry, const std::string& data, std::string_view message);
  void Fail(DownloadQueue& entry, DownloadQueue::ErrorCode code, std::string_view message = "");

  std::vector<Entry> m_Queue;
};

}  // namespace jp::co::trevosk::resman::net

using resman::net::Downloader;
using resman::net::DownloadQueue;
