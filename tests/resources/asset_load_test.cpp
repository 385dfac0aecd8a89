/*
 * Checks how AssetLoadManager turns a record into a handle, from the request through the queue and
 * the loaders to a result code. Built-in assets are ready at once, while the others need engine
 * steps, so the tests step until loading has finished. Handles are shared and counted: the cache
 * gives the same one for the same record until its last release, and that cache is the state most
 * of these tests probe.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/graphics/sprite.h"
#include "engine/io/bundle.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "resources/asset_load_manager.h"
#include "resources/asset_util.h"
#include "support/engine_fixture.h"
#include "support/fault_server.h"

namespace {

using enum AssetErrorCode;

constexpr char DIALOG[] = R"({"format": 1, "name": "Dialog"})";

// The name is "Dialog" whatever the path, so a bundle must hold an entry Dialog.json for the load
// to succeed.
AssetInformation Record(std::string path, AssetLocation location = AssetLocation::Downloaded,
                        AssetType type = AssetType::UI, FileType file = FileType::AssetBundle) {
  AssetInformation record;
  record.assetName = "Dialog";
  record.assetPath = std::move(path);
  record.assetLocation = location;
  record.assetType = type;
  record.fileType = file;
  return record;
}

class AssetLoadTest : public EngineTest {
 protected:
  AssetLoadTest() { m_Assets.Write("templates/dialog.json", DIALOG); }

  static AssetLoadManager& Manager() { return *AssetLoadManager::Instance(); }

  static void Download(const std::string& path, const Bundle::Files& files) {
    WriteFile(AssetUtil::GetDownloadedAssetPath() / path, Bundle::Pack(files));
  }

  // As it is when loading has ended. The cache keeps nothing of it.
  static GameAsset LoadOnce(const AssetInformation& record) {
    const GameAssetPtr handle = Manager().GetAsset(record);
    EXPECT_TRUE(StepUntil([] { return Manager().IsLoadingFinished(); }, 20));
    EXPECT_TRUE(handle->Finished);
    // The copy has to be taken before the release, as a handle loses its asset with its last
    // reference.
    const GameAsset outcome = *handle;
    Manager().ReleaseAssetRef(handle);
    return outcome;
  }

  const AssetRecord m_Dialog = AssetInformation::BuiltIn("templates/dialog.json");
};

// A release returns the handle while references remain and null once the last is gone. Two
// requests give a count of 2, so the second release ends it, and the handle still held here is no
// longer available.
TEST_F(AssetLoadTest, ABuiltInAssetLoadsAtOnceAndLastsUntilItsLastRelease) {
  const GameAssetPtr handle = Manager().GetAsset(m_Dialog);
  ASSERT_TRUE(handle->Available());
  EXPECT_EQ(handle->Get<Template>()->Name(), "Dialog");
  EXPECT_EQ(handle->Get<Sprite>(), nullptr);
  EXPECT_EQ(Manager().GetAsset(m_Dialog), handle);
  EXPECT_EQ(Manager().ReleaseAssetRef(handle), handle);
  EXPECT_EQ(Manager().ReleaseAssetRef(handle), nullptr);
  EXPECT_FALSE(handle->Available());

  const GameAssetPtr kept = Manager().GetAsset(m_Dialog);
  // The ended handle has left the cache, so the next request makes a new one.
  EXPECT_NE(kept, handle);
  kept->Protect = true;
  // With Protect set, the second request still finds a count of 1, and the release below neither
  // returns null nor unloads the asset.
  EXPECT_EQ(Manager().GetAsset(m_Dialog)->RefCount, 1);
  EXPECT_EQ(Manager().ReleaseAssetRef(kept), kept);
  EXPECT_TRUE(kept->Available());
}

TEST_F(AssetLoadTest, ASheetGivesItsSpritesInOrderBuiltInOrDownloaded) {
  // "b" stands before "a", so sprites sorted by name would fail the check of the first one.
  const std::string sheet = R"({"format": 1, "sprites": {"b": {"circle": 1}, "a": {"circle": 2}}})";
  m_Assets.Write("art/sheet.json", sheet);
  Download("sheet.spr", {{"Dialog.json", sheet}});
  AssetInformation downloaded = Record("sheet.spr", AssetLocation::Downloaded, AssetType::Sprite);
  // A downloaded record has to ask for all the sprites, while the built-in record gives both
  // without being told here.
  downloaded.asArrayAssets = true;
  for (const AssetInformation& record :
       {*AssetInformation::BuiltIn("art/sheet.json"), downloaded}) {
    const auto sprites = LoadOnce(record).GetAll<Sprite>();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->Name(), "b");
  }
}

TEST_F(AssetLoadTest, FourLoadersStartInAFrameAndAllAreGoneInTheEnd) {
  for (int i = 0; i < 10; ++i) Manager().GetAsset(Record(std::to_string(i)));
  // Of ten requests four leave the queue in each step: 6 remain, then 2, then none. The last
  // loaders may still be running at that point, hence the further steps.
  for (const int pending : {6, 2, 0}) {
    Step();
    EXPECT_EQ(Manager().PendingQueueCount(), pending);
  }
  Step(5);
  EXPECT_TRUE(Manager().IsLoadingFinished());
  // Loaders are children of the manager's object, so one that outlives its load would show up
  // here.
  EXPECT_EQ(Manager().Object().ChildCount(), 0);
}

TEST_F(AssetLoadTest, ReleasingAHandleAtAnyMomentOfItsLoadLeavesNoLoaderBehind) {
  Download("dialog", {{"Dialog.json", DIALOG}});
  // Releasing after 0 frames meets the request while it is still queued; later rounds meet it
  // under way or finished. A loader left over from one round would keep the manager from
  // finishing.
  for (int frames = 0; frames < 6; ++frames) {
    const GameAssetPtr handle = Manager().GetAsset(Record("dialog"));
    Step(frames);
    Manager().ReleaseAssetRef(handle);
    EXPECT_TRUE(StepUntil([] { return Manager().IsLoadingFinished(); }, 10)) << frames;
  }
}

TEST_F(AssetLoadTest, AHandleFromBeforeAResetFinishesAndSparesItsSuccessor) {
  const GameAssetPtr old = Manager().GetAsset(Record("missing"));
  // The reset drops the old handle from the cache but not its load, which must still finish. Both
  // handles come from equal records, so releasing the old one must not evict the successor stored
  // for that record.
  Manager().InitVariables();
  const GameAssetPtr successor = Manager().GetAsset(Record("missing"));
  EXPECT_TRUE(StepUntil([&] { return old->Finished; }, 10));
  Manager().ReleaseAssetRef(old);
  EXPECT_EQ(Manager().GetAsset(Record("missing")), successor);
}

TEST_F(AssetLoadTest, EachSourceEndsInItsResult) {
  using enum AssetLocation;
  Download("dialog", {{"Dialog.json", DIALOG}});
  // Three bundles fail alike for different reasons: this one lacks the entry asked for,
  // "malformed" holds broken JSON, and "junk" is no bundle at all.
  Download("other", {{"Other.json", DIALOG}});
  Download("malformed", {{"Dialog.json", "{"}});
  WriteFile(AssetUtil::GetDownloadedAssetPath() / "junk", "junk");
  // A valid bundle lies outside the download folder, so "../save/outside" is refused for its path
  // and not for its content.
  WriteFile(DataFolders::Persistent() / "outside", Bundle::Pack({{"Dialog.json", DIALOG}}));
  m_Assets.Write("shipped", Bundle::Pack({{"Dialog.json", DIALOG}}));
  AssetInformation async_array = Record("templates/dialog.json", Local);
  async_array.asArrayAssets = true;

  const std::pair<AssetInformation, AssetErrorCode> cases[] = {
      {Record("dialog"), NONE},
      {Record("dialog", Downloaded, AssetType::AssetBundle), NONE},
      {Record("dialog", Downloaded, AssetType::UI, FileType::Binary), NOT_SUPPORTED},
      {Record("missing"), NOT_FOUND},
      {Record("other"), NOT_FOUND},
      {Record("malformed"), NOT_FOUND},
      {Record("junk"), NOT_FOUND},
      {Record("../save/outside"), NOT_FOUND},
      {Record("templates/dialog.json", Local), NONE},
      {Record("missing", Local), NOT_FOUND},
      {async_array, NOT_SUPPORTED},
      {Record("shipped", StreamingAssets), NONE},
      {Record("shipped", StreamingAssets, AssetType::Sprite), UNKNWON},
      {Record("missing", StreamingAssets), UNKNWON},
  };
  for (const auto& [record, result] : cases) {
    SCOPED_TRACE(record.ToJson().Dump());
    const GameAsset outcome = LoadOnce(record);
    EXPECT_EQ(outcome.Result, result);
    EXPECT_EQ(outcome.Available(), result == NONE);
  }
  // A location that GetAsset does not handle gives no handle at all instead of a failed one, so
  // LoadOnce, which dereferences it, cannot be used.
  EXPECT_EQ(Manager().GetAsset(Record("dialog", static_cast<AssetLocation>(3))), nullptr);
}

TEST_F(AssetLoadTest, ABundleLoadsOnlyWithTheBundlesItNeeds) {
  Download("Dialog", {{"Dialog.json", R"({"format": 1, "template": "frame.json"})"}});
  Manager().AssetbundleManifest =
      std::make_shared<BundleManifest>(BundleManifest::Graph{{"dialog", {"unlisted", "frames"}}});
  // With an empty file list both dependencies are passed over, and the template then has no
  // frame.json to build on.
  EXPECT_EQ(LoadOnce(Record("Dialog")).Result, NOT_FOUND);

  Manager().AssetBundleFileList = {std::make_shared<AssetInformation>(Record("Frames"))};
  // Now "Frames" is listed, matched to "frames" whatever the case, but its file is absent, and
  // that gives a different result.
  EXPECT_EQ(LoadOnce(Record("Dialog")).Result, UNKNWON);

  Download("Frames", {{"frame.json", R"({"format": 1, "tag": "frame"})"}});
  // The load succeeds although "unlisted" never gets a record: a dependency absent from the list
  // does not block it.
  EXPECT_TRUE(Instantiate(LoadOnce(Record("Dialog")).Get<Template>())->HasTag("frame"));
}

TEST_F(AssetLoadTest, WithoutAnExternalFolderDownloadsGoBesideTheSaves) {
  // A plain file occupies the folder's name, so the folder cannot be created there and downloads
  // fall back to "dl" in the persistent folder.
  WriteFile(DataFolders::Root() / "files", "a file where the folder should be");
  EXPECT_EQ(AssetUtil::GetDownloadedAssetPath(Record("q/a")), DataFolders::Persistent() / "dl/q/a");
  // The question makes no sense for a built-in record, which has no downloaded file.
  EXPECT_THROW(AssetUtil::ExistDownloadedAsset(*m_Dialog), UsageError);
}

}  // namespace
