/*
 * Runs small trials of sound bundles, the signed header and the take-over document. The bundle
 * test does its work in Start: it reads a list, checks and loads the bundles in index order, and
 * gives each loaded one a button that hands its clip to the shared SoundScript. The other two call
 * the game's own code directly or from buttons.
 */
#include "devtools/data_test_scenes.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/io/bundle.h"
#include "engine/io/data_folders.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "framework/debug.h"
#include "framework/settings.h"
#include "progress/network_manager_script.h"
#include "progress/save_data.h"

void SoundScript::Play() {
  if (!Clip) return;
  m_Audio->SetClip(Clip);
  m_Audio->Play();
}

void AssetBundleTest::Start() {
  LoadAll(DataFolders::Root() / "AssetBundle");
  // Made after loading, when the counts are final; a stop after three of five bundles shows "3 /
  // 5".
  AddLabel({640, 60, 200, 40})->SetText(fmt::format("{} / {}", m_DownloadCount, m_DonwLoadListMax));
}

void AssetBundleTest::LoadAll(const std::filesystem::path& folder) {
  Debug::Log("GetDonwloadFileList Start");
  const std::optional<std::string> text = TryReadFile(folder / "cda_download_list.json");
  if (!text) return Debug::Log("*** MISS");
  Debug::Log(*text);
  const Json list = Json::Parse(*text, "the bundle list");
  m_DonwLoadListMax = list["FileListCount"].AsInt();
  Json::Array entries = list["FileList"].AsArray();
  // The indexes are strings, so they are compared as numbers to put "10" after "9". Equal indexes
  // keep their order in the list.
  std::ranges::stable_sort(entries, {},
                           [](const Json& entry) { return std::stoi(entry["index"].AsString()); });

  Debug::Log("LoadAssetBundle Start");
  for (const Json& entry : entries) {
    if (!LoadAssetBundle(folder / "Android", entry)) return;
  }
  Debug::Log("*** Download End");
}

bool AssetBundleTest::LoadAssetBundle(const std::filesystem::path& folder, const Json& entry) {
  const std::string file = entry["name"].AsString() + ".bytes";
  Debug::Log("*** FileName : " + entry["name"].AsString());
  // A name that fails the path check is treated like a file that is missing.
  const auto bytes = IsSafeRelativePath(file) ? TryReadFile(folder / file) : std::nullopt;
  if (!bytes) {
    Debug::Log("*** www error... ");
    return false;
  }
  const std::string digest = ToHex(HmacMd5(Settings::Current().test_bundle_key, *bytes));
  if (digest != entry["md5"].AsString()) {
    Debug::Log(digest + " or " + entry["md5"].AsString());
    Debug::Log("*** not match md5... ");
    return false;
  }

  const Asset<Bundle> bundle = Bundle::FromBytes(*bytes, file);
  // The first path without its extension is both the asset's name and the button's text.
  const std::string name = std::filesystem::path(bundle->Paths().at(0)).replace_extension();
  const Asset<AudioClip> clip = bundle->Load<AudioClip>(name);
  // Ten buttons to a column: k = 23 lands in column 2, row 3, at x 430 and y 160.
  const int k = m_DownloadCount++;
  AddButton(name, {10 + 210 * (k / 10), 10 + 50 * (k % 10), 200, 40}, [this, clip] {
    m_Test->Clip = clip;
    m_Test->Play();
  });
  return true;
}

void NetworkHeaderCheckScript::OnCreate() { NetworkManagerScript::Instance()->CheckAuthHeader(); }

void SaveDataCheckScript::OnCreate() {
  AddButton("TO JSON", {300, 180, 200, 100}, [] { SaveData::ToJson(true); });
  // With no digest, so it must be refused.
  AddButton("TRANSFER", {300, 330, 200, 100},
            [this] { SaveData::TransferSaveData(Assets::Read(m_TestSaveData), ""); });
}
