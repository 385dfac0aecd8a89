/*
 * Builds the downloadable content: it composes the master data, packs what its pages use into
 * bundles, and writes a manifest and a catalogue that describe the result. Built files go through
 * Emit, which records the path, stages changed bytes in a batch and gives back the record with
 * size and CRC. While pages are walked, the master data is edited in place and m_PageBundles
 * collects which pages use which source; only then can packs be formed. Rendered pictures are kept
 * in a cache whose file names carry a fingerprint of their inputs. The final clean-up deletes
 * whatever in the output folder this build did not emit.
 */
#include "resources/content_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/error.h"
#include "engine/io/bundle.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "progress/master_data.h"
#include "resources/asset_util.h"
#include "resources/file_archiver.h"

namespace {

namespace fs = std::filesystem;

constexpr char RULES_FILE[] = "bundles.json";
constexpr char RECORDS_FILE[] = "records.json";
constexpr char USER_STAGES_FOLDER[] = "user_stages";

// These three are keys in records.json. NamedRecord looks them up, and a missing one stops the
// build.
constexpr char CATALOGUE_RECORD[] = "AssetInformation/AllAssetInformations";
constexpr char MANIFEST_RECORD[] = "AssetInformation/AssetBundleManifest";
constexpr char MASTER_DATA_RECORD[] = "AssetInformation/StageComposition";
constexpr char MASTER_DATA_FILE[] = "General.json";

// Calls `visit` with every text in `value`, at any depth.
template <class JsonType, class Visit>
void ForEachText(JsonType& value, const Visit& visit) {
  // Only values are visited, not the keys of an object. A visitor may replace the text with an
  // object, as BundlePageFiles does; the branch has been chosen by then, so the replacement is not
  // walked in turn.
  if (value.IsString()) {
    visit(value);
  } else if (value.IsArray()) {
    for (auto& element : value.AsArray()) ForEachText(element, visit);
  } else if (value.IsObject()) {
    for (auto& [key, member] : value.AsObject()) ForEachText(member, visit);
  }
}

// "a.json#scene" gives "a.json". Without a '#', find returns npos and the whole path comes back.
std::string FileOf(const std::string& path) { return path.substr(0, path.find('#')); }

AssetInformation NewRecord(std::string name, AssetType type) {
  AssetInformation record;
  record.assetName = std::move(name);
  record.assetLocation = AssetLocation::Downloaded;
  record.assetType = type;
  AssetUtil::ConvertRelativePath(record);
  return record;
}

void RemoveAllBut(const fs::path& folder, const std::function<bool(const std::string&)>& keep) {
  if (!fs::is_directory(folder)) return;
  // Collected first and removed afterwards, since deleting files under a running directory
  // iterator may upset it. Emptied folders stay.
  std::vector<fs::path> stale;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && !keep(entry.path().lexically_relative(folder))) {
      stale.push_back(entry.path());
    }
  }
  for (const fs::path& file : stale) fs::remove(file);
}

// One object serves for one build: a second Build would find its paths already in m_Emitted, and
// Emit would throw.
class ContentBuilder {
 public:
  explicit ContentBuilder(const ContentBuildOptions& options)
      : m_Options(options), m_Rules(ReadJson(RULES_FILE)), m_Records(ReadJson(RECORDS_FILE)) {}

  ContentBuildResult Build() {
    Json master = ComposeMasterData(m_Options.content);
    // A reference into `master`, so the steps below change the document itself. They must all be
    // done before it is dumped.
    Json::Array& pages = master.Find("stageList")->AsArray();
    for (Json& page : pages) BundlePageFiles(*page.Find("stage"));
    if (m_Options.render_thumbnails) BundleThumbnails(pages);
    if (m_Options.render_user_stages) EmitUserStages();
    // When nothing was looked up in the cache, as with neither renderer set, it is left alone
    // rather than emptied.
    if (!m_Cached.empty())
      RemoveAllBut(m_Options.cache, [this](const auto& name) { return m_Cached.contains(name); });
    // Comes after all page files and thumbnails, because only then is it known which bundles
    // belong to a single page.
    EmitPacks();

    const Bundle::Files master_files{{MASTER_DATA_FILE, master.Dump()}};
    List(Emit(NamedRecord(MASTER_DATA_RECORD), Bundle::Pack(master_files)));
    const BundleManifest manifest = EmitListedBundles();
    // The returned record is dropped, so the manifest is not listed in the catalogue. Its path is
    // in m_Emitted all the same, which saves it from the clean-up.
    EmitDocument(NamedRecord(MANIFEST_RECORD), manifest.ToJson());

    // Last of all, so that the catalogue never names a file that is not there yet.
    m_Batch.Commit();
    EmitDocument(NamedRecord(CATALOGUE_RECORD), m_Catalogue.ToJson());
    m_Batch.Commit();
    // Waits until the new catalogue is written, so the files that the old one names last as long
    // as it does. Any file put into the output folder by other means is deleted here.
    RemoveAllBut(m_Options.output, [this](const auto& path) { return m_Emitted.contains(path); });
    return m_Result;
  }

 private:
  // A bundle that pages use.
  struct PageBundle {
    AssetInformation record;
    // One page puts the bundle into that page's pack; more than one makes it an entry of its own
    // in the catalogue.
    std::set<int> pages;
  };

  Json ReadJson(const std::string& file) const {
    return Json::Parse(ReadFile(m_Options.content / file), file);
  }

  AssetInformation NamedRecord(const std::string& name) const {
    if (!m_Records.Has(name)) throw DataError(fmt::format("{}: no \"{}\"", RECORDS_FILE, name));
    return ReadData<AssetInformation>(m_Records[name], fmt::format("{}#{}", RECORDS_FILE, name));
  }

  // Stages the file, and gives its record with the size and the CRC.
  AssetInformation Emit(AssetInformation record, const std::string& bytes) {
    // An unsafe path is refused before it is inserted. insert then gives false for a path that was
    // emitted before, so two sources cannot overwrite each other.
    if (!IsSafeRelativePath(record.assetPath) || !m_Emitted.insert(record.assetPath).second) {
      throw DataError(fmt::format("\"{}\" is no fit name for a built file, or two sources share it",
                                  record.assetPath));
    }
    const fs::path file = m_Options.output / record.assetPath;
    ++m_Result.files;
    // A missing file compares unequal and is staged like a changed one. An unchanged file is
    // counted but not written again. Staged bytes reach the folder at the next Commit.
    if (TryReadFile(file) != bytes) {
      m_Batch.Add(file, bytes);
      ++m_Result.written;
    }
    record.crc32 = Crc32(bytes);
    record.assetFileSizeiOS = record.assetFileSizeAndroid = std::ssize(bytes);
    return record;
  }

  AssetInformation EmitDocument(const AssetInformation& record, const Json& document) {
    return Emit(record, Bundle::Pack({{record.assetName + ".json", document.Dump()}}));
  }

  void List(const AssetInformation& record) {
    m_Catalogue.assetInformations.push_back(std::make_shared<AssetInformation>(record));
  }

  bool IsDownloaded(const std::string& path) const {
    // Stages hold many texts that are not files. Only those that begin with one of the listed
    // folders are taken for paths.
    return std::ranges::any_of(m_Rules["pageFolders"].AsArray(), [&path](const Json& folder) {
      return path.starts_with(folder.AsString());
    });
  }

  // A file as it is, or the one member that the path names.
  std::string ShippedBytes(const std::string& path) const {
    const std::string file = FileOf(path);
    if (file == path) return ReadFile(m_Options.content / file);
    // For "a.json#scene" the file's name has 6 characters, so the member's name starts at 7, after
    // the '#'.
    Json member = ReadJson(file)[path.substr(file.size() + 1)];
    if (!member.IsObject()) throw DataError(path + ": must be an object");
    // The scene leaves its file and ships as a document of its own, so it is given the template
    // format here.
    if (path.ends_with("#scene")) member.Set("format", Template::FORMAT);
    return member.Dump();
  }

  // Gives the record as the master data holds it. That has no CRC, so the master data need not be
  // downloaded again whenever a question changes.
  Json AddPageBundle(const std::string& source, int page, const AssetInformation& record,
                     const std::function<Bundle::Files()>& files) {
    const auto [entry, is_new] = m_PageBundles.try_emplace(source);
    // The bytes are made and emitted for the first page only. A later page with the same source
    // just joins the set; emitting again would throw for a repeated path.
    if (is_new) entry->second.record = Emit(record, Bundle::Pack(files()));
    entry->second.pages.insert(page);
    // This is the record as passed in, not the one that Emit completed and that m_PageBundles
    // holds.
    return record.ToJson();
  }

  void BundlePageFiles(Json& stage) {
    const int page = stage["stageUID"].AsInt();
    ForEachText(stage, [&](Json& text) {
      const std::string path = text.AsString();
      if (!IsDownloaded(path)) return;
      const AssetRecord built_in = AssetInformation::BuiltIn(path);
      AssetInformation record = NewRecord(built_in->assetName, built_in->assetType);
      record.asArrayAssets = built_in->asArrayAssets;
      // The path text turns into the record's object. The bundle holds one file, named without
      // folder or member: "q/a.json#scene" is stored as "a.json".
      text = AddPageBundle(path, page, record, [&]() -> Bundle::Files {
        return {{fs::path(FileOf(path)).filename(), ShippedBytes(path)}};
      });
    });
  }

  // Of a value and of every file that it names, directly or not.
  std::string Fingerprint(const Json& value) {
    std::string all = value.Dump();
    // A text that names no file adds an empty string. One with a '#' brings in its whole file, so
    // a change to another member of that file counts too.
    ForEachText(value, [&](const Json& text) { all += FileFingerprint(FileOf(text.AsString())); });
    return Sha256(all);
  }

  // If a.json names b.json and b.json names a.json, the inner call for a.json finds its entry and
  // returns the still empty text. The entry stays valid meanwhile because inserting into a
  // std::map does not move other elements.
  std::string FileFingerprint(const std::string& path) {
    // Entered before it is known, which ends a cycle.
    const auto [entry, is_new] = m_Fingerprints.try_emplace(path);
    if (is_new && IsSafeRelativePath(path) && FileExists(m_Options.content / path)) {
      entry->second = path.ends_with(".json") ? Fingerprint(ReadJson(path))
                                              : Sha256(ReadFile(m_Options.content / path));
    }
    return entry->second;
  }

  // Where the cache keeps what is rendered from `subject`, for as long as nothing changes.
  fs::path CacheFile(int number, const std::vector<std::string>& inputs, const Json& subject,
                     std::string_view ending) {
    // The inputs are file names, and as texts in this array they bring their contents into the
    // fingerprint.
    Json::Array all(inputs.begin(), inputs.end());
    all.push_back(subject);
    // Number 12 gives a name that starts with "0012-". A changed input yields another name, so the
    // lookup misses and the picture is rendered again, while the old file drops out of m_Cached.
    // The ending keeps questions and user stages with the same number apart.
    const std::string name =
        fmt::format("{:04}-{}.{}", number, ToHex(Fingerprint(all).substr(0, 8)), ending);
    m_Cached.insert(name);
    return m_Options.cache / name;
  }

  // Renders what the cache lacks, and gives each question's picture.
  std::map<int, fs::path> UpdateThumbnailCache(const Json::Array& pages) {
    std::map<int, fs::path> pictures;
    std::vector<ThumbnailJob> jobs;
    for (const Json& page : pages) {
      for (const Json& question : page["stage"]["questions"].AsArray()) {
        if (!question.Has("questionPrefabInformation")) continue;
        const int uid = question["questionUID"].AsInt();
        // Only the scene is the subject, so editing other members of the question's file causes no
        // new rendering by itself.
        pictures[uid] = CacheFile(uid, m_Options.thumbnail_inputs,
                                  ReadJson(QuestionFilePath(uid))["scene"], "png");
        if (!FileExists(pictures[uid])) jobs.push_back({uid, pictures[uid]});
      }
    }
    // All missing pictures are asked for in one call. It must have written each job's file when it
    // returns, for they are read next.
    if (!jobs.empty()) m_Options.render_thumbnails(jobs);
    // Assigned here but added to in EmitUserStages, so the thumbnails must come first or the user
    // stages' count would be lost.
    m_Result.thumbnails_rendered = std::ssize(jobs);
    return pictures;
  }

  void BundleThumbnails(Json::Array& pages) {
    const std::map<int, fs::path> pictures = UpdateThumbnailCache(pages);
    for (Json& page : pages) {
      Json& stage = *page.Find("stage");
      for (Json& question : stage.Find("questions")->AsArray()) {
        const auto picture = pictures.find(question["questionUID"].AsInt());
        // A question without a picture keeps the thumbnail value it had.
        if (picture == pictures.end()) continue;
        // Question 7 gives "sprite_thumb_no0007". The name is also the key in m_PageBundles, so a
        // question on two pages shares one bundle.
        const std::string name = fmt::format("sprite_thumb_no{:04}", picture->first);
        const auto files = [&]() -> Bundle::Files {
          return {{name + ".png", ReadFile(picture->second)}};
        };
        question.Set("thumbnail", AddPageBundle(name, stage["stageUID"].AsInt(),
                                                NewRecord(name, AssetType::Sprite), files));
      }
    }
  }

  void EmitUserStages() {
    std::map<std::string, std::pair<Json, fs::path>> stages;  // by path, with their thumbnails
    std::vector<ThumbnailJob> jobs;
    for (const auto& entry : fs::directory_iterator(m_Options.content / USER_STAGES_FOLDER)) {
      const std::string path = entry.path().lexically_relative(m_Options.content);
      const Json stage = ReadJson(path);
      const int id = stage["id"].AsInt();
      const fs::path thumbnails =
          CacheFile(id, m_Options.user_stage_inputs, stage["document"], "json");
      if (!FileExists(thumbnails)) jobs.push_back({id, thumbnails});
      // Keyed by path, because a directory iterator gives no fixed order; the map makes the later
      // steps follow the sorted paths.
      stages[path] = {stage, thumbnails};
    }
    if (!jobs.empty()) m_Options.render_user_stages(jobs);
    m_Result.thumbnails_rendered += std::ssize(jobs);

    for (auto& [path, entry] : stages) {
      Json& stage = entry.first;
      const Json thumbnails = Json::Parse(ReadFile(entry.second), entry.second.string());
      for (const auto& [key, value] : thumbnails.AsObject())
        stage.Find("document")->Set(key, value);
      // The emitted stage carries no solution; the source file keeps it.
      stage.Erase("solution");
      // A bare path is enough, since the stage is written as plain JSON and its record is neither
      // listed nor kept.
      AssetInformation record;
      record.assetPath = path;
      Emit(record, stage.Dump());
    }
  }

  void EmitPacks() {
    std::map<int, std::vector<AssetInformation>> members_by_page;
    for (const auto& [source, bundle] : m_PageBundles) {
      // A bundle used by page 3 alone goes into the pack "Page003"; one used by pages 3 and 5 is
      // listed by itself.
      if (bundle.pages.size() == 1) {
        members_by_page[*bundle.pages.begin()].push_back(bundle.record);
      } else {
        List(bundle.record);
      }
    }
    m_Batch.Commit();  // the packs are made from the members' files
    for (auto& [page, members] : members_by_page) {
      PackedAssetInformations pack;
      // `record` refers to the base part of `pack`, so the assignments below fill in the pack's
      // own record and leave assetList alone.
      AssetInformation& record = pack;
      record = NewRecord(fmt::format("Page{:03}", page), AssetType::PackedAsset);
      // Set after NewRecord has made the path, because ConvertRelativePath gives none to a
      // downloaded record of this file type.
      record.fileType = FileType::PackedAssetBundle;
      pack.assetList = std::move(members);
      record = Emit(record, FileArchiver::PackedAssetInformationsArchiver::ArchiveFiles(
                                m_Options.output, pack));
      m_Catalogue.AddPack(std::move(pack));
    }
  }

  BundleManifest EmitListedBundles() {
    BundleManifest::Graph graph;
    for (const auto& [name, rule] : m_Rules["bundles"].AsObject()) {
      const AssetInformation record = NamedRecord(name);
      Bundle::Files files;
      for (const auto& [path, source] : rule["files"].AsObject()) {
        files[path] = ShippedBytes(source.AsString());
      }
      List(Emit(record, Bundle::Pack(files)));
      ForEachText(rule["needs"], [&](const Json& need) {
        // Keys and needs are in lower case because DownloadedAssetLoader asks the manifest with a
        // lower-case path. A bundle that needs nothing gets no entry.
        graph[ToLower(record.assetPath)].push_back(ToLower(NamedRecord(need.AsString()).assetPath));
      });
    }
    return BundleManifest(std::move(graph));
  }

  // Must stay ahead of the next two members: they are initialised in this order, and ReadJson uses
  // the options to fill them. As a reference, it requires the caller's options to outlive the
  // builder.
  const ContentBuildOptions& m_Options;
  const Json m_Rules;
  const Json m_Records;

  std::map<std::string, PageBundle> m_PageBundles;    // by source
  std::map<std::string, std::string> m_Fingerprints;  // by path; empty for what is no file
  // Paths relative to the output folder. Emit uses them to catch duplicates, and Build to decide
  // what stays.
  std::set<std::string> m_Emitted;
  std::set<std::string> m_Cached;
  AllAssetInformations m_Catalogue;
  FileBatch m_Batch;
  ContentBuildResult m_Result;
};

}  // namespace

ContentBuildResult BuildContent(const ContentBuildOptions& options) {
  return ContentBuilder(options).Build();
}
