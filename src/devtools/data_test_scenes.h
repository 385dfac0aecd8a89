// Scripts for a developer's own scenes, to try out sound bundles, the game server's signed header
// and the take-over document. Nothing in the game makes them.
#pragma once

#include <filesystem>

#include "devtools/test_panel.h"
#include "engine/audio/audio.h"
#include "engine/scene/fields.h"

class SoundScript : public Component {
 public:
  // "audio"
  static void Describe(Fields<SoundScript>& fields) { fields("audio", &SoundScript::m_Audio); }

  void Play();

  Asset<AudioClip> Clip;

 private:
  Ref<AudioSource> m_Audio;
};

// Gives a button to each sound bundle that AssetBundle/cda_download_list.json in the data folder
// names, up to the first that is missing or fails its digest (under the setting test_bundle_key).
class AssetBundleTest : public TestPanel {
 public:
  // "test": the SoundScript that plays them
  static void Describe(Fields<AssetBundleTest>& fields) {
    fields("test", &AssetBundleTest::m_Test);
  }

 private:
  void Start() override;
  void LoadAll(const std::filesystem::path& folder);
  bool LoadAssetBundle(const std::filesystem::path& folder, const Json& entry);

  Ref<SoundScript> m_Test;
  int m_DonwLoadListMax = 0;
  int m_DownloadCount = 0;
};

class NetworkHeaderCheckScript : public Component {
  void OnCreate() override;
};

class SaveDataCheckScript : public TestPanel {
 public:
  // "testSaveData": the path of a take-over document
  static void Describe(Fields<SaveDataCheckScript>& fields) {
    fields("testSaveData", &SaveDataCheckScript::m_TestSaveData);
  }

 private:
  void OnCreate() override;

  std::string m_TestSaveData;
};
