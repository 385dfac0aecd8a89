// Brings the downloaded content up to date, in three phases that are run in order. Each reports
// once, and may be run again after reporting false.
//
// A new catalogue waits beside the old one, under "_tmp", until every changed file has come. So an
// interrupted update leaves the old catalogue in force, and the next start finds the same changes.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "resources/downloader.h"

class ResourceDownloader : public Component {
 public:
  static constexpr std::string_view TMP_SUFFIX = "_tmp";

  using Report = Action<bool>;
  using RecordList = std::shared_ptr<std::vector<AssetRecord>>;

  void InitAssetInformation(AssetRecord catalogue, AssetRecord manifest);

  // Fetches the catalogue and the manifest, or makes do with a complete earlier download. Then the
  // load manager's DiffAssetInformationList says what is to be fetched.
  Routine DownloadInitialFiles(Report report);
  // Takes each record out of `diff` as its file arrives.
  Routine DownloadDiffFiles(RecordList diff, Report report);
  // Puts the new catalogue in force.
  Routine FinishDownloding(Report report);

  // Of the difference phase, from 0 to 1.
  float Progress() const;
  void DeleteAllAssetInformationTmpFile();

 private:
  Routine LoadLocalAllAssetInformation();
  Routine FallBackToLocalFiles(Report report);
  Routine SetDownloadedInitialData(AssetRecord catalogue, Report report);
  Downloader::Entry DiffEntry(const AssetRecord& record, const RecordList& diff);
  bool ValidateLocalFiles() const;
  void PromoteTmpCatalogue();
  void MigretionLagacyFiles();

  AssetRecord m_AaiInfo;  // the catalogue
  AssetRecord m_AaiInfoTmp;
  AssetRecord m_ManifestInfo;
  std::optional<std::vector<AssetRecord>> m_LocalAssetList;  // of the catalogue on the device
  int m_TotalDiffCount = 0;
  int m_DownloadedDiffCount = 0;
  bool m_DiffFailed = false;
};
