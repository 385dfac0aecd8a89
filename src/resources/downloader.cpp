/*
 * Moves each queued entry through its states, one step per Update: a request is opened, polled
 * until it is done, and its body checked and then passed on. Entries end in Succeed or Fail, which
 * set the final state before they call the listeners, or in ClearDownloadingQueue. Finished
 * entries stay in the queue until the sweep at the end of Update. The base URL and the shared
 * instance live in the World's state.
 */
#include "resources/downloader.h"

#include <fmt/format.h>

#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "framework/debug.h"
#include "resources/asset_util.h"
#include "resources/packed_asset_information_extractor.h"

namespace jp::co::trevosk::resman::net {
namespace {

using enum DownloadQueue::QueueStatus;
using enum DownloadQueue::ErrorCode;

struct DownloadState {
  Ref<Downloader> instance;
  std::string base_url = "http://localhost";
};

// Turns a std::runtime_error into false, so that WriteToDisk can end the entry through Fail.
bool Store(const AssetInformation& info, std::string_view data) {
  try {
    WriteFile(AssetUtil::GetDownloadedAssetPath(info), data);
    return true;
  } catch (const std::runtime_error& error) {
    Debug::LogError("I/O Error: " + info.assetPath);
    Debug::LogError(std::string("Message: ") + error.what());
    return false;
  }
}

}  // namespace

const std::string& DownloadQueue::BaseUrl() { return World::State<DownloadState>().base_url; }

// Url() reads the base anew at each call, so a change also reaches entries already queued, from
// their next request on.
void DownloadQueue::SetBaseUrl(std::string url) {
  World::State<DownloadState>().base_url = std::move(url);
}

Ref<Downloader> Downloader::Instance() {
  Ref<Downloader>& instance = World::State<DownloadState>().instance;
  if (!instance) instance = FindComponent<Downloader>();
  if (!instance) instance = SceneObject::Create("Downloader")->AddComponent<Downloader>();
  return instance;
}

void Downloader::OnCreate() { Object().KeepAcrossScenes(); }

void Downloader::ClearDownloadingQueue() {
  // The queue is emptied before the loop. Finished must be set because Update may still be walking
  // its copy of the head, and skips entries marked so.
  for (const Entry& entry : std::exchange(m_Queue, {})) {
    entry->Finished = true;
    entry->Result = ABORTED;
    entry->www.reset();
  }
}

void Downloader::Update() {
  if (!EnableDownloading) return;
  // A copy, because a listener may change the queue.
  const std::vector<Entry> head(m_Queue.begin(),
                                m_Queue.begin() + std::clamp(poolSize, 0, Count()));
  // With a poolSize of 2 and five entries, only the first two advance; the third moves up once one
  // of them has been erased. A negative poolSize counts as 0.
  for (const Entry& entry : head) {
    if (!entry->Finished) Advance(entry);
  }
  // An entry in WRITING_TO_DISK is not Finished yet, so it holds its place in the pool until its
  // routine ends.
  std::erase_if(m_Queue, [](const Entry& entry) { return entry->Finished; });
}

void Downloader::Advance(const Entry& entry) {
  switch (entry->Status) {
    // New entries start at PREPARE; one that is set to INIT spends a step on clearing its retries.
    case INIT:
      entry->RetryCount = 0;
      entry->Status = PREPARE;
      break;
    case PREPARE:
      StartRequest(*entry);
      break;
    case DOWNLOADING:
      PollRequest(*entry);
      break;
    case DOWNLOADED:
      TakeBody(entry);
      break;
    case WRITING_TO_DISK:
    case FINISHED:
    case ERROR:
      break;
  }
}

void Downloader::StartRequest(DownloadQueue& entry) {
  if (!IsSafeRelativePath(entry.Information->assetPath)) {
    return Fail(entry, FAILED, "Unsafe path: " + entry.Information->assetPath);
  }
  HttpOptions options{.url = entry.Url(), .stall_seconds = stallSeconds};
  // One byte more than the record says, so that a longer body is caught as such.
  const std::int64_t claimed = entry.Information->assetFileSizeAndroid;
  // A claimed size of 1000 gives a limit of 1001. Without a positive size, or with one at or above
  // the default limit, the default stays.
  if (claimed > 0 && static_cast<std::uint64_t>(claimed) < options.max_body_size) {
    options.max_body_size = claimed + 1;
  }
  entry.www.emplace(std::move(options));
  entry.Status = DOWNLOADING;
  // A request that is done as soon as it is made fails the entry at once, without a retry.
  if (entry.www->IsDone()) Fail(entry, FAILED);
}

void Downloader::PollRequest(DownloadQueue& entry) {
  if (!entry.www->Error().empty()) {
    Debug::LogError(fmt::format("WWW Error: {}({})", entry.www->Error(), entry.Url()));
    // The same server would send the same wrong file again.
    if (entry.www->WasTooLarge())
      return Fail(entry, BROKEN, "Size invalid: longer than its record says");
    // With a retryLimit of 5, the first five failures lead back to PREPARE and the sixth ends the
    // entry, so at most six requests are made.
    entry.www.reset();
    entry.Status = PREPARE;
    if (++entry.RetryCount > retryLimit) Fail(entry, FAILED);
    return;
  }
  if (entry.www->IsDone()) entry.Status = DOWNLOADED;
  const float percent = entry.www->Progress() * 100;
  entry.callback.OnProgress(entry, percent);
  callback.OnProgress(entry, percent);
}

void Downloader::TakeBody(const Entry& entry) {
  const AssetInformation& info = *entry->Information;
  // The body is taken out first, since the reset destroys the request that holds it.
  std::string data = entry->www->Body();
  entry->www.reset();
  if (info.assetFileSizeAndroid > 0 && std::ssize(data) != info.assetFileSizeAndroid) {
    Fail(*entry, BROKEN,
         fmt::format("Size invalid : {} / {}", data.size(), info.assetFileSizeAndroid));
  } else if (const std::uint32_t crc = Crc32(data); entry->EnableCRCCheck && crc != info.crc32) {
    Fail(*entry, BROKEN, fmt::format("CRC32 invalid : 0x{:08x} / 0x{:08x}", crc, info.crc32));
  } else if (entry->EnableAutoSave) {
    // Set before the routine starts; set afterwards, it could overwrite the outcome of a routine
    // that ends at once.
    entry->Status = WRITING_TO_DISK;
    StartRoutine(WriteToDisk(std::move(data), entry));
  } else {
    Succeed(*entry, data, "Done(**Download Only**): " + info.assetName);
  }
}

// Both parameters are taken by value, so they live in the coroutine's frame while it waits for the
// extraction.
Routine Downloader::WriteToDisk(std::string data, Entry entry) {
  const AssetInformation& info = *entry->Information;
  const auto pack = std::dynamic_pointer_cast<const PackedAssetInformations>(entry->Information);
  bool written = false;
  if (info.fileType != FileType::PackedAssetBundle) {
    written = Store(info, data);
  } else if (pack) {
    const Action<bool> report(this, [&written](bool succeeded) { written = succeeded; });
    const RoutineHandle extraction =
        PackedAssetInformationExtractor::Instance()->ExtractArchive(data, pack, report);
    // The wait is needed because `written` is only set when the extractor reports. The extractor
    // got its own copy of the data, so Succeed can still pass it on.
    co_await extraction;
  } else {
    Debug::LogError(entry->Url() + " is not instance of PackedAssetInformations");
  }
  if (written) {
    Succeed(*entry, data, "Done: " + info.assetName);
  } else {
    Fail(*entry, FAILED, "I/O Error: " + info.assetPath);
  }
}

void Downloader::Succeed(DownloadQueue& entry, const std::string& data, std::string_view message) {
  entry.Result = OK;
  entry.Status = FINISHED;
  entry.Finished = true;
  Debug::Log(message);
  entry.callback.OnDownloadSuccessful(entry, data);
  callback.OnDownloadSuccessful(entry, data);
}

void Downloader::Fail(DownloadQueue& entry, DownloadQueue::ErrorCode code,
                      std::string_view message) {
  entry.Result = code;
  entry.Status = ERROR;
  entry.Finished = true;
  entry.www.reset();
  if (!message.empty()) Debug::LogError(message);
  entry.callback.OnDownloadFailed(entry);
  callback.OnDownloadFailed(entry);
}

}  // namespace jp::co::trevosk::resman::net
