/*
 * Checks the packed archive format byte for byte, then its extraction into the download folder.
 * The first tests call FileArchiver directly, while ExtractionTest goes through the extractor,
 * which reports by callback, so Extract steps the engine until the report has come. The records
 * handed over with an archive decide which names may be written.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/io/data_folders.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "resources/asset_util.h"
#include "resources/file_archiver.h"
#include "resources/packed_asset_information_extractor.h"
#include "support/damage.h"
#include "support/engine_fixture.h"
#include "support/fault_server.h"

namespace {

namespace fs = std::filesystem;
using FileArchiver::ArchiveFileInfo;

std::string Archive(std::vector<ArchiveFileInfo> files) {
  return FileArchiver::WriteArchive(files);
}

TEST(PackedArchive, IsBigEndianWithAllNamesBeforeAllData) {
  // A count of 2 comes first, then for each file its data size, the byte length of its name and
  // the name. "é" takes two bytes in UTF-8, c3a9, so its length is 2; the empty "b" has size 0 and
  // adds no data.
  EXPECT_EQ(ToHex(Archive({{"é", "xyz"}, {"b", ""}})),
            "00000002"
            "0000000300000002c3a9"
            "000000000000000162"
            "78797a");
}

TEST(PackedArchive, SplitPartsJoinInAnyOrderButNotWithOneMissing) {
  const TempFolder folder;
  folder.Write("in/a.txt", "the first file");
  folder.Write("in/b.txt", "the second");
  const fs::path archive = folder.Path() / "out/all.pak";
  FileArchiver::CreateArchive(archive, {folder.Path() / "in/a.txt", folder.Path() / "in/b.txt"});

  FileArchiver::Paths parts = FileArchiver::SplitFile(archive, 20);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1], folder.Path() / "out/split/0001_all.pak");
  // The part starts with its index in four bytes, on top of the 20 bytes of archive it carries.
  // The index is what lets reversed parts join.
  EXPECT_EQ(ReadFile(parts[1]), *FromHex("00000001") + ReadFile(archive).substr(20, 20));
  std::ranges::reverse(parts);
  EXPECT_EQ(ReadFile(FileArchiver::ExtractToFile(parts, folder.Path() / "x")[1]), "the second");
  parts.erase(parts.begin() + 1);
  EXPECT_THROW(FileArchiver::RebuildArchive(archive, parts), DataError);
}

class ExtractionTest : public EngineTest {
 protected:
  bool Extract(const std::string& archive, const std::vector<std::string>& member_paths) {
    const auto pack = std::make_shared<PackedAssetInformations>();
    for (const std::string& path : member_paths) pack->assetList.emplace_back().assetPath = path;
    std::optional<bool> result;
    PackedAssetInformationExtractor::Instance()->ExtractArchive(
        archive, pack, [&result](bool succeeded) { result = succeeded; });
    EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
    // Without a report the optional stays empty and compares unequal to true, so it counts as a
    // failure.
    return result == true;
  }

  std::set<fs::path> FilesInDataFolder() const {
    std::set<fs::path> files;
    // The walk covers the whole data root but names files relative to the download folder, so a
    // file written beside that folder shows up with a path that starts with "..".
    for (const auto& entry : fs::recursive_directory_iterator(DataFolders::Root())) {
      if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(m_Root));
    }
    return files;
  }

  const fs::path m_Root = AssetUtil::GetDownloadedAssetPath();
};

TEST_F(ExtractionTest, WritesEachFileUnderItsRecordsPathWhateverTheCase) {
  WriteFile(m_Root / "q/One", "old");
  // Both records match "Q/one" when case is ignored; the bytes must replace the old file, not land
  // beside it.
  EXPECT_TRUE(Extract(Archive({{"Q/one", "new"}}), {"q/One", "q/one"}));
  EXPECT_EQ(ReadFile(m_Root / "q/One"), "new");
  EXPECT_TRUE(Extract(Archive({}), {"q/One"}));
  EXPECT_THAT(FilesInDataFolder(), testing::ElementsAre("q/One"));
}

TEST_F(ExtractionTest, AStrangerOrAPathOutOfTheRootFailsAndWritesNothing) {
  // The listed "a" may not be written either, so one unknown name spoils the whole archive.
  EXPECT_FALSE(Extract(Archive({{"a", "1"}, {"stranger", "2"}}), {"a"}));
  // The record lists the very same path, so it is the way out of the root that fails, once
  // relative and once absolute.
  for (const std::string& path : {std::string("../save/x"), (DataFolders::Root() / "x").string()}) {
    EXPECT_FALSE(Extract(Archive({{path, "1"}}), {path}));
  }
  EXPECT_THAT(FilesInDataFolder(), testing::IsEmpty());
}

TEST_F(ExtractionTest, ACutArchiveFailsAndAMutatedOneWritesOnlyMembers) {
  const std::string whole = Archive({{"q/a", "first"}, {"q/b", "second"}});
  for (const std::string& damaged : DamagedCopies(whole)) {
    const bool succeeded = Extract(damaged, {"q/a", "q/b"});
    // Nothing empties the folder between copies, so this check needs the cuts to come before the
    // mutations, which may succeed and write.
    if (damaged.size() < whole.size()) {
      EXPECT_FALSE(succeeded);
      EXPECT_THAT(FilesInDataFolder(), testing::IsEmpty());
    }
  }
  EXPECT_THAT(FilesInDataFolder(), testing::IsSubsetOf({"q/a", "q/b"}));
}

}  // namespace
