// The download screen. It brings the downloaded content up to date, loads from it what every later
// screen needs, and hands over to the start-up gate. Whatever fails is tried again after a dialog.
//
// The utility manager starts it when the title is tapped; the screen switcher never does.
#pragma once

#include <cstdint>
#include <string>

#include "engine/graphics/renderer.h"
#include "framework/layer_base_script.h"
#include "framework/phrase.h"
#include "resources/resource_downloader.h"

class AssetBundleLoaderLayerScript : public LayerBaseScript {
 public:
  // "gameInit", "progressRoot", "gauge" (one unit wide), "downloadText", "percentText"; the phrases
  // "sizeCaution", "downloadFailed" and "loadFailed"
  static void Describe(Fields<AssetBundleLoaderLayerScript>& fields);

  // The work is done once in a run; after that this just loads the main scene.
  void Initialize() override;

  // The size in the download's caution: mebibytes, to a tenth.
  static std::int64_t DownloadBytes(const std::vector<AssetRecord>& records);
  static std::string DownloadSizeText(std::int64_t bytes);
  // The gauge at `progress`, from 0 to 1: it grows rightwards from its left end.
  struct Gauge {
    std::string percent;
    float width;
    float x;  // of its middle
  };
  static Gauge GaugeAt(float progress);

 private:
  enum class Phase { Initial, Difference, Finish };

  void Update() override;
  void OnDestroy() override;

  Routine DownloadAction();
  Routine UpdateContent();
  Routine RepeatUntilDone(Phase phase);
  Routine RepeatBoot();
  Routine RunPhase(Phase phase);
  void OnPhaseFinished(bool result) { isDone = result; }
  Routine ConfirmDownloadSize();
  Routine LoadStartupResources();
  Routine LoadFromBundle(std::string record_name, std::string asset_name, Action<const Json&> take);
  Routine DisplayErrorDialog(Phrase message);
  Routine UpdateProgressText();

  Ref<LayerBaseScript> m_GameInitScript;
  Ref<SceneObject> progressRoot;
  Ref<SceneObject> gaugeTransform;
  Ref<TextRenderer> downloadText;
  Ref<TextRenderer> percentText;
  Phrase m_SizeCaution;
  Phrase m_DownloadFailed;
  Phrase m_LoadFailed;

  Ref<ResourceDownloader> downloader;
  ResourceDownloader::RecordList m_Diff;  // the files that are still to come
  bool isDone = false;                    // the result of the last phase or load
  bool showProgress = false;
  bool showDownloadCautionDialog = false;
};
