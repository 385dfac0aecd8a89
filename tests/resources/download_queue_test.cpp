/*
 * These tests run the downloader against a local server that answers with BODY unless a fault is
 * injected. Queue enters a record whose CRC fits BODY, and Drain steps the engine until the
 * downloader's queue is empty. The outcome is then read from the entry's Result, the files under
 * m_Root and the number of requests that the server saw. Faults go in before the entries are
 * queued, so the first attempt already meets them.
 */
#include <gmock/gmock.h>

#include "engine/io/data_folders.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "resources/asset_util.h"
#include "resources/downloader.h"
#include "support/engine_fixture.h"
#include "support/fault_server.h"

namespace {

using enum DownloadQueue::ErrorCode;

constexpr char BODY[] = "the file's bytes";

class DownloadQueueTest : public EngineTest {
 protected:
  // The constructor body runs after the members are built, so the server already has its URL.
  DownloadQueueTest() { DownloadQueue::SetBaseUrl(m_Server.Url()); }

  Downloader::Entry Queue(std::string path, FileType type = FileType::AssetBundle,
                          std::int64_t claimed_size = 0) {
    const auto record = std::make_shared<AssetInformation>();
    record->assetPath = std::move(path);
    record->fileType = type;
    // The CRC always fits BODY, so an entry fails the check only if a fault alters the reply.
    record->crc32 = Crc32(BODY);
    // Zero claims no size: BODY has 16 bytes, and entries with the default still end in OK.
    record->assetFileSizeAndroid = claimed_size;
    const auto entry = std::make_shared<DownloadQueue>(record);
    m_Downloader->Queue(entry);
    return entry;
  }

  void Drain() {
    // A timeout ends only this helper, and the expectations of the calling test still run.
    ASSERT_TRUE(StepUntil([this] { return m_Downloader->QueueEmpty(); }));
  }

  FaultServer m_Server{[](const ServedRequest&) { return ServedReply{.body = BODY}; }};
  const Ref<Downloader> m_Downloader = Downloader::Instance();
  const std::filesystem::path m_Root = AssetUtil::GetDownloadedAssetPath();
};

TEST_F(DownloadQueueTest, FiveFailedAttemptsAreForgivenAndTheSixthIsNot) {
  m_Server.Inject("/lucky", Fault::ServerError, 5);
  m_Server.Inject("/unlucky", Fault::ServerError, 6);
  const auto lucky = Queue("lucky");
  const auto unlucky = Queue("unlucky");
  Drain();
  EXPECT_EQ(lucky->Result, OK);
  EXPECT_EQ(ReadFile(m_Root / "lucky"), BODY);
  EXPECT_EQ(unlucky->Result, FAILED);
  // The lucky entry takes 5 failures and 1 success, the unlucky one 6 failures: 12 requests, none
  // after the sixth failure.
  EXPECT_EQ(m_Server.TakeRequests().size(), 12u);
}

TEST_F(DownloadQueueTest, AWrongCrcIsBrokenAtOnceUnlessUnchecked) {
  m_Server.Inject("/", Fault::CorruptBody);
  const auto checked = Queue("checked");
  const auto unchecked = Queue("unchecked");
  // With both switched off, the altered body is accepted and no file is written, so the folder
  // stays empty below.
  unchecked->EnableCRCCheck = unchecked->EnableAutoSave = false;
  std::vector<std::string> events;
  unchecked->callback.OnDownloadSuccessful.Add(
      [&](DownloadQueue&, const std::string&) { events.push_back("own"); });
  m_Downloader->callback.OnDownloadSuccessful.Add(
      [&](DownloadQueue&, const std::string&) { events.push_back("shared"); });
  Drain();
  EXPECT_EQ(checked->Result, BROKEN);
  EXPECT_THAT(events, testing::ElementsAre("own", "shared"));
  // One request each: a wrong CRC is not retried, unlike a server error.
  EXPECT_EQ(m_Server.TakeRequests().size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(m_Root));
}

// The server sends the bytes whose CRC the record holds, but not the size that it claims.
TEST_F(DownloadQueueTest, ABodyOfAnotherSizeThanItsRecordClaimsIsBrokenAtOnce) {
  const std::int64_t size = std::string_view(BODY).size();
  const auto exact = Queue("exact", FileType::AssetBundle, size);
  // Against the 16 bytes sent, this record claims 13 and the next one 19.
  const auto longer = Queue("longer", FileType::AssetBundle, size - 3);
  const auto shorter = Queue("shorter", FileType::AssetBundle, size + 3);
  Drain();
  EXPECT_EQ(exact->Result, OK);
  EXPECT_EQ(longer->Result, BROKEN);
  EXPECT_EQ(shorter->Result, BROKEN);
  EXPECT_EQ(m_Server.TakeRequests().size(), 3u);
  EXPECT_FALSE(FileExists(m_Root / "longer") || FileExists(m_Root / "shorter"));
}

TEST_F(DownloadQueueTest, AServerThatTricklesBytesCannotHoldADownload) {
  m_Server.Inject("/", Fault::Dribble);
  m_Downloader->stallSeconds = 0.2f;
  // Without retries the first stall is final.
  m_Downloader->retryLimit = 0;
  const auto entry = Queue("slow");
  ASSERT_TRUE(StepUntil([this] { return m_Downloader->QueueEmpty(); }, 60));
  EXPECT_EQ(entry->Result, FAILED);
}

TEST_F(DownloadQueueTest, TheThirdEntryWaitsAndClearingRaisesNoEvent) {
  m_Server.Inject("/", Fault::Stall);
  const Downloader::Entry entries[] = {Queue("a"), Queue("b"), Queue("c")};
  m_Downloader->callback.OnDownloadFailed.Add([](DownloadQueue&) { ADD_FAILURE(); });
  Step(5);
  EXPECT_EQ(entries[1]->Status, DownloadQueue::QueueStatus::DOWNLOADING);
  // Two entries download at a time, so the third has not started.
  EXPECT_EQ(entries[2]->Status, DownloadQueue::QueueStatus::PREPARE);
  m_Downloader->ClearDownloadingQueue();
  Step();
  for (const auto& entry : entries) EXPECT_EQ(entry->Result, ABORTED);
}

TEST_F(DownloadQueueTest, AnEntryThatCannotBeStoredFailsAlone) {
  const std::filesystem::path outside = DataFolders::Root() / "outside";
  // The first path climbs out of the folder, and an absolute path would replace m_Root when joined
  // to it.
  const Downloader::Entry refused[] = {Queue("../outside"), Queue(outside),
                                       Queue("no_pack", FileType::PackedAssetBundle)};
  const auto sound = Queue("sound");
  Drain();
  for (const auto& entry : refused) EXPECT_EQ(entry->Result, FAILED);
  EXPECT_EQ(sound->Result, OK);
  EXPECT_FALSE(FileExists(outside));
}

}  // namespace
