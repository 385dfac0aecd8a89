// From sources, through the content build and the real content server, to assets in the game.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/install.h"
#include "app/registry.h"
#include "engine/base/error.h"
#include "engine/graphics/sprite.h"
#include "engine/io/bundle.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/scene/fields.h"
#include "progress/game_data.h"
#include "progress/master_data.h"
#include "progress/stage_composition.h"
#include "resources/asset_load_manager.h"
#include "resources/asset_util.h"
#include "resources/content_builder.h"
#include "resources/resource_downloader.h"
#include "support/damage.h"
#include "support/engine_fixture.h"
#include "support/proxied_services.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// These paths serve three ways: below the built folder, in requests after "/content/", and, packs
// aside, below the download folder.
constexpr char CATALOGUE[] = "allassetinformations/assetinformations.infos";
constexpr char MANIFEST[] = "assetbundlemanifest/manifest.abmanifest";
constexpr char MASTER[] = "stagecomposition/general.stagecomposition";
constexpr char SHARED_ART[] = "sprite/back.spr";
constexpr char PACK_1[] = "packedasset/page001.pak";
constexpr char PACK_2[] = "packedasset/page002.pak";
constexpr char QUESTION_1[] = "question/0001.zindo";

// Maps each file's relative path to its bytes, so comparing two maps checks names and contents at
// once.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = ReadFile(entry);
  }
  return files;
}

// Two pages that share a picture, with questions 1, 2 and 21.
class ContentBuildTest : public testing::Test {
 protected:
  ContentBuildTest() {
    m_Content.Write("records.json", ReadFile(ContentFolder() / "records.json"));
    m_Content.Write("bundles.json", R"({"pageFolders": ["questions/", "art/"], "bundles": {}})");
    m_Content.Write("art/back.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8"
                                            height="8"><rect width="8" height="8"/></svg>)");
    m_Content.Write("master/stages.json", R"({"format": 1, "stageList": [
        {"stage": {"stageUID": 1, "defaultViewBG": "art/back.svg"}},
        {"stage": {"stageUID": 2, "defaultViewBG": "art/back.svg"}}]})");
    for (const int question : {1, 2, 21}) WriteQuestion(question, R"({"name": "First"})");
  }

  // The solution carries the word SECRET, which the build must keep out of everything it ships.
  void WriteQuestion(int question, std::string_view scene) {
    m_Content.Write(QuestionFilePath(question), fmt::format(R"({{"format": 1, "scene": {},
        "title": {{"en": "Go", "ja": "行け"}}, "solution": {{"strokes": "SECRET"}}}})",
                                                            scene));
  }

  // Builds into the same output and cache each time, so a second call shows what a change costs.
  // The renderer writes a dummy picture and notes the question's number; m_Rendered therefore
  // tells about the latest build alone.
  ContentBuildResult Build() {
    m_Rendered.clear();
    const auto render = [this](const std::vector<ThumbnailJob>& jobs) {
      for (const ThumbnailJob& job : jobs) {
        WriteFile(job.file, "picture");
        m_Rendered.push_back(job.number);
      }
    };
    return BuildContent({m_Content.Path(), m_Built, m_Work.Path() / "cache", render});
  }

  TempFolder m_Content;
  TempFolder m_Work;
  const fs::path m_Built = m_Work.Path() / "built";
  std::vector<int> m_Rendered;
};

TEST_F(ContentBuildTest, RebuildsOnlyWhatASourceChangedAndShipsNoSolution) {
  m_Content.Write("templates/cup.json", R"({"children": [{"template": "templates/rim.json"}]})");
  m_Content.Write("templates/rim.json", "{}");
  // Question 2 reaches rim.json through cup.json, so a change there has to be found two templates
  // deep.
  WriteQuestion(2, R"({"template": "templates/cup.json"})");
  Build();
  EXPECT_THAT(m_Rendered, UnorderedElementsAre(1, 2, 21));
  for (const auto& [path, bytes] : FilesUnder(m_Built)) {
    EXPECT_EQ(bytes.find("SECRET"), std::string::npos) << path;
  }

  EXPECT_EQ(Build().written, 0);
  EXPECT_THAT(m_Rendered, testing::IsEmpty());

  WriteQuestion(21, R"({"name": "Second"})");
  m_Content.Write("templates/rim.json", R"({"angle": 5})");
  // The new angle alters the look of question 2, so its picture is drawn again, yet none of its
  // shipped files is written: the three belong to question 21.
  EXPECT_EQ(Build().written, 3);  // the question, its pack and the catalogue
  EXPECT_THAT(m_Rendered, UnorderedElementsAre(2, 21));

  fs::remove(m_Content.Path() / QuestionFilePath(1));
  Build();
  // A question whose source is gone must also leave the output, or the server would go on offering
  // it.
  EXPECT_FALSE(FileExists(m_Built / QUESTION_1));
}

TEST_F(ContentBuildTest, ABadSourceFailsTheBuildByName) {
  const auto build = [this] { Build(); };
  // A scene has to be an object; the number 7 is valid JSON and still no scene.
  WriteQuestion(2, "7");
  EXPECT_THAT(build, testing::ThrowsMessage<DataError>(HasSubstr("questions/0002.json")));
  fs::remove(m_Content.Path() / "art/back.svg");
  // Question 2 is still bad at this point, so the absent picture is reported ahead of it.
  EXPECT_THAT(build, testing::ThrowsMessage<IoError>(HasSubstr("art/back.svg")));
}

TEST_F(ContentBuildTest, ACutOrMutatedCatalogueIsReadOrRefused) {
  Build();
  const std::string text =
      Bundle::FromFile(m_Built / CATALOGUE)->LoadJson("assetinformations").Dump();
  for (const std::string& damaged : DamagedCopies(text)) {
    try {
      AllAssetInformations::Parse(Json::Parse(damaged), "catalogue");
      // A copy that can be read must have the full length: a mutation may leave a readable
      // catalogue, a cut may not. Any exception other than DataError fails the test.
      EXPECT_EQ(damaged.size(), text.size());
    } catch (const DataError&) {
    }
  }
}

// Plays server and device together. Build publishes into m_Built, which m_Proxy serves, and
// Restart starts a new world whose downloader runs the phases against that server. The data folder
// outlives each restart, so a test can leave an update half done and go on in the next run.
class ContentUpdateTest : public ContentBuildTest {
 protected:
  ContentUpdateTest() {
    Build();
    Restart();
  }
  // Failed downloads are an expected outcome, so even the tests that force them may not leave an
  // error counted in the world.
  ~ContentUpdateTest() override { EXPECT_EQ(m_World->ErrorCount(), 0); }

  // A new run of the game, on the same data folder.
  void Restart(const fs::path& built_in = {}) {
    // There is no world yet on the first call, which comes from the constructor. Later calls check
    // the ending run before emplace destroys it.
    if (m_World) {
      EXPECT_EQ(m_World->ErrorCount(), 0);
    }
    m_World.emplace(GameRegistry(),
                    WorldOptions{.assets = built_in.empty() ? m_Content.Path() : built_in});
    // The same folder is set for each run, so what one run downloaded is there for the next.
    DataFolders::SetRoot(m_Work.Path() / "data");
    GameData::State().AssetBundleBaseURL = m_Proxy.Url() + "/content";
    m_Driver = SceneObject::Create("ResourceDownloader")->AddComponent<ResourceDownloader>();
    m_Driver->InitAssetInformation(AssetInformation::Named("AssetInformation/AllAssetInformations"),
                                   AssetInformation::Named("AssetInformation/AssetBundleManifest"));
    // Every run starts with a sound server and an empty request log. A test that wants faults must
    // therefore inject them after Restart, not before.
    m_Proxy.ClearFaults();
    m_Proxy.TakeRequests();
  }

  // Runs one downloader phase to its end. The phase must report exactly once; a silent phase and a
  // repeated report both count as failure.
  template <class... Args>
  bool RunPhase(auto phase, Args... args) {
    std::vector<bool> reports;
    const RoutineHandle run = m_Driver->StartRoutine(
        std::invoke(phase, *m_Driver, args..., [&](bool result) { reports.push_back(result); }));
    EXPECT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
    EXPECT_EQ(reports.size(), 1u);
    return reports == std::vector{true};
  }

  // The difference is worked out anew after each run of the phase, even a failed one. It is
  // written into the list that m_Diff already points to, which DownloadDiffFiles receives.
  bool Initial() {
    const bool result = RunPhase(&ResourceDownloader::DownloadInitialFiles);
    *m_Diff = AssetLoadManager::Instance()->DiffAssetInformationList();
    return result;
  }
  bool Difference() { return RunPhase(&ResourceDownloader::DownloadDiffFiles, m_Diff); }
  bool Finish() { return RunPhase(&ResourceDownloader::FinishDownloding); }
  // The order is fixed, and a failed phase keeps the later ones from running.
  bool Update() { return Initial() && Difference() && Finish(); }

  // The game has the first edition, the server a second in which question 1 has changed.
  void InstallThenPublishAChange() {
    ASSERT_TRUE(Update());
    WriteQuestion(1, R"({"name": "Second"})");
    Build();
    Restart();
  }

  // Taking the requests also empties the log, so each call returns what was fetched since the one
  // before or since Restart.
  std::vector<std::string> Fetched() {
    std::vector<std::string> paths;
    for (const ServedRequest& request : m_Proxy.TakeRequests()) {
      paths.push_back(request.path.substr(std::string_view("/content/").size()));
    }
    return paths;
  }

  // The reference is never released, so the asset stays loaded for the rest of the run.
  static GameAssetPtr Load(const AssetRecord& record) {
    const GameAssetPtr handle = AssetLoadManager::Instance()->GetAsset(record);
    EXPECT_TRUE(StepUntil([&] { return handle->Finished; }));
    return handle;
  }

  static Json FirstPage() {
    const GameAssetPtr master = Load(AssetInformation::Named("AssetInformation/StageComposition"));
    return master->Get<Bundle>()->LoadJson("General")["stageList"][0]["stage"];
  }

  // Found as the game finds it, through the downloaded master data.
  static std::string FirstQuestionName() {
    const Json record = FirstPage()["questions"][0]["questionPrefabInformation"];
    const Asset<Template> scene = Load(ReadData<AssetRecord>(record, "master"))->Get<Template>();
    // An empty name stands for a question that did not load, so a comparison fails instead of a
    // null pointer being followed.
    return scene ? scene->Name() : "";
  }

  const fs::path m_Root = m_Work.Path() / "data/files";
  ProxiedServices m_Proxy{
      {.data = m_Work.Path() / "services", .content = ContentFolder(), .built_content = m_Built}};
  // Declared after m_Proxy and thus destroyed before it, so the world ends while its server still
  // stands.
  std::optional<World> m_World;
  Ref<ResourceDownloader> m_Driver;
  ResourceDownloader::RecordList m_Diff = std::make_shared<std::vector<AssetRecord>>();
};

TEST_F(ContentUpdateTest, TheFirstStartFetchesAllAndLaterOnesOnlyWhatChangedOrWentMissing) {
  // A leftover that no catalogue lists; the comparison with the built files further down shows
  // that the update has removed it.
  WriteFile(m_Root / "cd/old", "from an older layout");
  ASSERT_TRUE(Update());
  // No question is fetched by itself: the three arrive inside the two packs, while the picture
  // shared by both pages comes as a file of its own.
  EXPECT_THAT(Fetched(),
              UnorderedElementsAre(CATALOGUE, MANIFEST, MASTER, SHARED_ART, PACK_1, PACK_2));
  EXPECT_EQ(m_Driver->Progress(), 1);
  EXPECT_EQ(AssetLoadManager::Instance()->QuestionAssetList().size(), 3u);
  EXPECT_EQ(FirstQuestionName(), "First");
  EXPECT_TRUE(Load(ReadData<AssetRecord>(FirstPage()["defaultViewBG"], "master"))->Get<Sprite>());
  auto expected = FilesUnder(m_Built);
  // Packs are unpacked and not kept, so the device ends up with every built file except them.
  std::erase_if(expected, [](const auto& file) { return file.first.ends_with(".pak"); });
  EXPECT_EQ(FilesUnder(m_Root), expected);

  Restart();
  ASSERT_TRUE(Update());
  // With nothing changed, the two index files are still fetched, as they tell whether there is
  // anything to do.
  EXPECT_THAT(Fetched(), UnorderedElementsAre(CATALOGUE, MANIFEST));

  WriteQuestion(1, R"({"name": "Second"})");
  Build();
  Restart();
  ASSERT_TRUE(Update());
  EXPECT_THAT(Fetched(), UnorderedElementsAre(CATALOGUE, MANIFEST, PACK_1));
  EXPECT_EQ(FirstQuestionName(), "Second");

  // Losing one question costs its whole pack, losing the shared picture just that file.
  fs::remove(m_Root / "question/0021.zindo");
  fs::remove(m_Root / SHARED_ART);
  Restart();
  ASSERT_TRUE(Update());
  EXPECT_THAT(Fetched(), UnorderedElementsAre(CATALOGUE, MANIFEST, PACK_2, SHARED_ART));
}

TEST_F(ContentUpdateTest, EverythingInTheGamesOwnContentDownloadsAndLoads) {
  BuildContent({.content = ContentFolder(), .output = m_Built});
  // The built-in assets are switched to the same content folder, so the downloaded bundles find
  // the templates they belong with.
  Restart(ContentFolder());
  ASSERT_TRUE(Update());

  std::vector<GameAssetPtr> handles;
  // All assets are requested before the first step, so they load together and compete for the
  // loaders.
  for (const AssetRecord& record : AssetLoadManager::Instance()->AssetBundleFileList) {
    handles.push_back(AssetLoadManager::Instance()->GetAsset(record));
  }
  ASSERT_TRUE(StepUntil([] { return AssetLoadManager::Instance()->IsLoadingFinished(); }));
  for (const GameAssetPtr& handle : handles) {
    EXPECT_TRUE(handle->Available()) << handle->AssetInformation.assetPath;
  }

  const auto bundle = [](const char* name) {
    return Load(AssetInformation::Named(name))->Get<Bundle>();
  };
  const auto master = jp::co::vesko::physics::data::StageComposition::Parse(
      bundle("AssetInformation/StageComposition")->LoadJson("General"), "General");
  // The build has turned the source path of the tune into a record that points at a downloaded
  // file.
  EXPECT_EQ(master->stageList[0].stage->menuBgm->assetLocation, AssetLocation::Downloaded);
  EXPECT_TRUE(bundle("AssetInformation/AdSetting")->Find("01_Japanese_AndroidSetting"));
}

// The master data, the ad settings and a tune that two pages share are bundles, each with a CRC
// of its own content.
TEST_F(ContentUpdateTest, ChangedBundlesAreFetchedOnceAndASwappedOneIsRefused) {
  constexpr char AD_SETTING[] = "dataobject/adsetting.sobj";
  // Each argument changes one bundle: the page name the master data, the network the ad settings,
  // the tempo the tune. The questions stay as they are, so no pack should be fetched again.
  const auto publish = [this](std::string_view page_name, std::string_view ad_network, int tempo) {
    m_Content.Write("bundles.json", R"({"pageFolders": ["questions/", "art/", "sounds/"],
        "bundles": {"AssetInformation/AdSetting":
                    {"files": {"01_Japanese_AndroidSetting.json": "master/ads.json"}}}})");
    m_Content.Write("master/ads.json", fmt::format(R"({{"spotList": [{{"identifier": "Title",
        "ads": [{{"network": "{}", "adType": "Banner"}}]}}]}})",
                                                   ad_network));
    m_Content.Write("sounds/tune.json", fmt::format(R"({{"format": 1, "tempo": {}, "beats": 4,
        "tracks": [{{"instrument": "marimba", "step": 1, "notes": ["A4 . . ."]}}]}})",
                                                    tempo));
    m_Content.Write("master/stages.json", fmt::format(R"({{"format": 1, "stageList": [
        {{"stage": {{"stageUID": 1, "displayedStageName": "{}", "defaultViewBG": "art/back.svg",
                    "menuBgm": "sounds/tune.json"}}}},
        {{"stage": {{"stageUID": 2, "defaultViewBG": "art/back.svg",
                    "menuBgm": "sounds/tune.json"}}}}]}})",
                                                      page_name));
    Build();
    Restart();
  };
  const auto ad_network = [] {
    return Load(AssetInformation::Named("AssetInformation/AdSetting"))
        ->Get<Bundle>()
        ->LoadJson("01_Japanese_AndroidSetting")["spotList"][0]["ads"][0]["network"];
  };
  // The build chooses the tune's path, so it is looked up in the master data, and the tempo is
  // read from the file on disk.
  const auto tune = [this] {
    const std::string path = FirstPage()["menuBgm"]["assetPath"].AsString();
    return std::pair(path, Bundle::FromFile(m_Root / path)->LoadJson("tune")["tempo"]);
  };

  publish("Old", "Nend", 90);
  ASSERT_TRUE(Update());
  const std::string tune_path = tune().first;
  EXPECT_EQ(tune().second, Json(90));
  publish("New", "Five", 120);
  ASSERT_TRUE(Update());
  // The tune appears once although both pages name it, and under the path it had in the first
  // edition, since new content does not rename it.
  EXPECT_THAT(Fetched(), UnorderedElementsAre(CATALOGUE, MANIFEST, MASTER, AD_SETTING, tune_path));
  EXPECT_EQ(FirstPage()["displayedStageName"], Json("New"));
  EXPECT_EQ(ad_network(), Json("Five"));
  EXPECT_EQ(tune().second, Json(120));

  publish("Newer", "Five", 120);
  // The reply is a sound bundle, but the wrong one, so checking that it can be read would not be
  // enough to refuse it.
  m_Proxy.Inject(MASTER, ServedReply{.body = ReadFile(m_Built / AD_SETTING)});
  EXPECT_TRUE(Initial());
  EXPECT_FALSE(Difference());
  m_Proxy.ClearFaults();
  // The difference phase can be repeated without a new initial phase, because m_Diff still lists
  // the master data.
  ASSERT_TRUE(Difference() && Finish());
  EXPECT_EQ(FirstPage()["displayedStageName"], Json("Newer"));
}

class FaultyUpdateTest : public ContentUpdateTest, public testing::WithParamInterface<Fault> {};

TEST_P(FaultyUpdateTest, EachPhaseFailsLosesNothingAndSucceedsLater) {
  InstallThenPublishAChange();
  const auto before = FilesUnder(m_Root);
  const bool stalls = GetParam() == Fault::Stall || GetParam() == Fault::StallInBody;
  // A short time-out is only safe while no sound transfer runs beside the faulty one.
  if (!stalls) {
    // Each index file fails in turn while the other is served properly, and neither case may
    // change a single file on the device.
    for (const char* index_file : {CATALOGUE, MANIFEST}) {
      m_Proxy.Inject(index_file, GetParam());
      EXPECT_FALSE(Initial());
      EXPECT_EQ(FilesUnder(m_Root), before);
      m_Proxy.ClearFaults();
    }
  }
  ASSERT_TRUE(Initial());
  EXPECT_EQ(m_Diff->size(), 1u);  // a repeated phase still knows what the device has

  // A reference into the Downloader, so the assignments below change its setting, and the usual
  // value has to be put back before the final, successful run.
  float& stall_seconds = Downloader::Instance()->stallSeconds;
  const float usual_seconds = stall_seconds;
  if (stalls) stall_seconds = 0.05f;
  m_Proxy.Inject(PACK_1, GetParam());
  EXPECT_FALSE(Difference());
  // New files may have arrived, but each old one must keep its bytes. That includes the stored
  // catalogue: the new one cannot take its place while the difference is incomplete.
  EXPECT_THAT(FilesUnder(m_Root), testing::IsSupersetOf(before));

  stall_seconds = usual_seconds;
  m_Proxy.ClearFaults();
  ASSERT_TRUE(Difference() && Finish());
  EXPECT_EQ(FirstQuestionName(), "Second");
}

INSTANTIATE_TEST_SUITE_P(AllFaults, FaultyUpdateTest,
                         testing::Values(Fault::Drop, Fault::Stall, Fault::StallInBody,
                                         Fault::CutBody, Fault::ShortBody, Fault::CorruptBody,
                                         Fault::ServerError));

// About 200 cuts and 100 seeded mutations of each file, served in its place one to a request.
TEST_F(ContentUpdateTest, DamagedCataloguesAndPacksFromTheServerAreRefusedAndWriteNothingAmiss) {
  InstallThenPublishAChange();
  const auto before = FilesUnder(m_Root);
  // Lists what lies outside the download folder, so that a damaged pack which writes elsewhere is
  // noticed. Names suffice, as a stray file would add one.
  const auto files_outside_root = [this] {
    std::set<std::string> paths;
    for (const auto& [path, bytes] : FilesUnder(m_Work.Path())) {
      if (!path.starts_with("data/files/")) paths.insert(path);
    }
    return paths;
  };
  const std::set<std::string> outside = files_outside_root();
  const auto serve_damaged = [&](const char* path, const std::function<bool()>& phase) {
    const std::string bytes = ReadFile(m_Built / path);
    const std::vector<std::string> copies = DamagedCopies(bytes, 100);
    // The first bytes.size() copies are the cuts, taken in strides; the mutations after them are
    // taken one by one. A file of 1,000 bytes has a stride of 1000 / 200 + 1 = 6, which gives 167
    // cuts.
    for (std::size_t i = 0; i < copies.size(); i += i < bytes.size() ? bytes.size() / 200 + 1 : 1) {
      SCOPED_TRACE(fmt::format("{}, copy {}", path, i));
      // The damaged reply serves one request and is then used up, so each round injects its own.
      m_Proxy.Inject(path, ServedReply{.body = copies[i]}, 1);
      ASSERT_FALSE(phase());
      ASSERT_THAT(FilesUnder(m_Root), testing::IsSupersetOf(before));
    }
  };

  serve_damaged(CATALOGUE, [this] { return Initial(); });
  EXPECT_EQ(FilesUnder(m_Root), before);
  // A sound catalogue has to be in place first, or the difference phase would have no list of what
  // to fetch from the pack.
  ASSERT_TRUE(Initial());
  serve_damaged(PACK_1, [this] { return Difference(); });
  EXPECT_EQ(files_outside_root(), outside);

  ASSERT_TRUE(Difference() && Finish());
  EXPECT_EQ(FirstQuestionName(), "Second");
}

TEST_F(ContentUpdateTest, AFailedWriteFailsItsPhaseWhichThenSucceeds) {
  InstallThenPublishAChange();
  const std::function<bool()> phases[] = {
      [this] { return Initial(); }, [this] { return Difference(); }, [this] { return Finish(); }};
  // The phases run in update order, and each must succeed before the next is tried, as it builds
  // on the result. The snapshot is taken anew each time because the phase before has rightly
  // changed the folder.
  for (const auto& phase : phases) {
    const auto before = FilesUnder(m_Root);
    {
      // The fault lasts for this block, so the same phase meets a working disk right after it.
      const WriteFault fault(WriteStep::Rename);
      EXPECT_FALSE(phase());
    }
    // Equality is stricter than keeping the old files: a failed phase may not leave temporary
    // files behind either.
    EXPECT_EQ(FilesUnder(m_Root), before);
    ASSERT_TRUE(phase());
  }
  EXPECT_EQ(FirstQuestionName(), "Second");
}

TEST_F(ContentUpdateTest, ARepeatedDifferencePhaseFetchesOnlyTheRest) {
  ASSERT_TRUE(Initial());
  // One transfer at a time makes the outcome predictable: what comes ahead of the corrupt pack is
  // complete, and what comes after it has not begun.
  Downloader::Instance()->poolSize = 1;
  m_Proxy.Inject(PACK_2, Fault::CorruptBody, 1);
  EXPECT_FALSE(Difference());
  // Four files are due: two packs, the master data and the shared picture. Two of them arrived
  // before the fault, hence a half.
  EXPECT_EQ(m_Driver->Progress(), 0.5f);
  // Empties the log, so that the check below sees the second attempt alone.
  Fetched();
  EXPECT_TRUE(Difference());
  EXPECT_THAT(Fetched(), UnorderedElementsAre(PACK_2, MASTER));
  EXPECT_EQ(m_Driver->Progress(), 1);
}

TEST_F(ContentUpdateTest, OfflineTheGameStartsOnlyFromACompleteDownload) {
  const auto update_offline = [this] {
    Restart();
    // The fault on "/" reaches every request, index files included.
    m_Proxy.Inject("/", Fault::Drop);
    return Update();
  };
  // Nothing has been downloaded yet, so there is no edition to fall back on.
  EXPECT_FALSE(update_offline());
  // Restarting also lifts the fault, which brings the server back for a full update.
  Restart();
  ASSERT_TRUE(Update());
  EXPECT_TRUE(update_offline());
  EXPECT_EQ(FirstQuestionName(), "First");

  const std::function<void()> damages[] = {
      [this] { fs::remove(m_Root / QUESTION_1); },
      [this] { WriteFile(m_Root / MANIFEST, "junk"); },
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(&damage - damages);
    Restart();
    // An online update repairs what the previous damage did, so each damage is tried on a complete
    // download.
    ASSERT_TRUE(Update());
    damage();
    EXPECT_FALSE(update_offline());
  }
}

TEST_F(ContentUpdateTest, AnInterruptedUpdateIsNotForgottenOverAnOfflineStart) {
  InstallThenPublishAChange();
  // The second edition's index files have arrived, but its question has not, and the run ends
  // there.
  ASSERT_TRUE(Initial());
  Restart();
  m_Proxy.Inject("/", Fault::Drop);
  // Offline, the game still starts from the complete first edition. It must not record the second
  // as installed on the way, or the next online start would find nothing to fetch.
  ASSERT_TRUE(Update());
  Restart();
  ASSERT_TRUE(Update());
  EXPECT_EQ(FirstQuestionName(), "Second");
}

TEST_F(ContentUpdateTest, FilesOfAnInterruptedFirstDownloadAreNotTakenForALaterEdition) {
  // Every file of the first edition is on the device, but Finish has not run, so that edition was
  // never completed.
  ASSERT_TRUE(Initial() && Difference());
  WriteQuestion(1, R"({"name": "Second"})");
  Build();
  Restart();
  // This stores the index of the second edition next to question files from the first. Going by
  // their presence alone, the old question 1 would pass for the new one.
  ASSERT_TRUE(Initial());
  Restart();
  ASSERT_TRUE(Update());
  // The files that are the same in both editions are kept; question 1 differs, so its pack is
  // fetched.
  EXPECT_THAT(Fetched(), UnorderedElementsAre(CATALOGUE, MANIFEST, PACK_1));
}

TEST_F(ContentUpdateTest, AnUnreadableStoredCatalogueCountsAsAbsent) {
  InstallThenPublishAChange();
  WriteFile(m_Root / CATALOGUE, "junk");
  ASSERT_TRUE(Update());
  // All six files come again, as on a first start: without a readable catalogue, the files on the
  // device cannot be assigned to an edition.
  EXPECT_EQ(Fetched().size(), 6u);
  EXPECT_EQ(FirstQuestionName(), "Second");
}

}  // namespace
