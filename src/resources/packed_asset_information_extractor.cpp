/*
 * Unpacks a pack to the download paths of its members, in a routine spread over several frames.
 * ExtractArchive starts it on the shared instance; the routine matches each file to a record,
 * collects the files in a batch, commits that at the end and then reports the outcome.
 */
#include "resources/packed_asset_information_extractor.h"

#include "engine/base/error.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "framework/debug.h"
#include "resources/asset_util.h"
#include "resources/file_archiver.h"
#include "resources/time_slice.h"

namespace jp::co::vesko::FileArchiver {
namespace {

constexpr std::chrono::milliseconds EXTRACTION_SLICE{32};

struct ExtractorHolder {
  Ref<PackedAssetInformationExtractor> instance;
};

// The record found decides where the file goes. A name without a record throws, which ends the
// extraction before anything is committed.
const AssetInformation& MemberNamed(const PackedAssetInformations& pack, const std::string& name) {
  const std::string wanted = ToLower(name);
  for (const AssetInformation& member : pack.assetList) {
    if (ToLower(member.assetPath) == wanted) return member;
  }
  throw DataError(name + " NOT FOUND on " + pack.assetPath);
}

// The archive is held by value because `files` views its bytes across the waits.
Routine Extract(std::string archive, std::shared_ptr<const PackedAssetInformations> pack,
                Action<bool> report) {
  bool succeeded = false;
  try {
    FileBatch batch;
    TimeSlice slice(EXTRACTION_SLICE);
    const std::vector<ArchiveFileInfo> files = ReadArchive(archive, pack->assetPath);
    for (const ArchiveFileInfo& file : files) {
      batch.Add(AssetUtil::GetDownloadedAssetPath(MemberNamed(*pack, file.FileName)), file.data);
      if (slice.IsOver()) {
        co_await NextFrame();
        // Restarted after the wait, so that each frame gets a full slice of 32 ms.
        slice.Restart();
      }
    }
    batch.Commit();
    succeeded = true;
  } catch (const std::runtime_error& error) {
    Debug::LogError(error.what());
  }
  // Outside the try, so that a caught failure is reported too and the waiting download can end.
  report(succeeded);
}

}  // namespace

Ref<PackedAssetInformationExtractor> PackedAssetInformationExtractor::Instance() {
  Ref<PackedAssetInformationExtractor>& instance = World::State<ExtractorHolder>().instance;
  if (!instance) {
    instance = SceneObject::Create(std::string(OBJECT_NAME))
                   ->AddComponent<PackedAssetInformationExtractor>();
  }
  return instance;
}

RoutineHandle PackedAssetInformationExtractor::ExtractArchive(
    std::string archive, std::shared_ptr<const PackedAssetInformations> pack, Action<bool> report) {
  return StartRoutine(Extract(std::move(archive), std::move(pack), std::move(report)));
}

}  // namespace jp::co::vesko::FileArchiver
