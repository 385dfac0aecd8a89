// The screen switcher: one screen shows at a time, and a back stack remembers the way there.
//
// Every switch disposes and hides the old screen, shows and initialises the new one, forgets a
// pending button press, drops unused assets and commits the progress.
//
//   "LayerManagerScript": {"screens": [{"layer": "TITLE", "script": "Title"}, ...]}
//
// What is shown and hidden is the script's own object. A layer without a screen can be active too,
// which is how a question is played with no screens around it.
#pragma once

#include <vector>

#include "framework/layer_base_script.h"
#include "framework/singleton_script.h"

class LayerManagerScript : public SingletonScript<LayerManagerScript> {
 public:
  enum class MainLayer {
    TITLE = 0,
    MENU = 1,
    GAME = 2,
    OPTION = 3,
    FRIEND = 7,
    INIT = 8,
    ASSETBUNDLE_LOADER = 9,
    COLLABO = 10,
    STAGE_SELECT = 11,
    QUESTION_SELECT = 12,
    UNKNOWN = 14,  // no screen
  };
  friend EnumNames NamesOf(MainLayer);

  static void Describe(Fields<LayerManagerScript>& fields);

  // With `stack`, ChangePrevLayer will come back to the screen that is left.
  void SetNextLayer(MainLayer layer, bool stack = true);
  void ChangePrevLayer();

  // The two animated transitions. Input is locked while they run.
  void ChangeStageSelectFromQuestionSelect();
  // Shows the stage select rebuilding its list, and fades back to the question select.
  void ChangeStageSelectEndTutorial();

  MainLayer ActiveLayer() const { return m_ActiveLayer; }
  Ref<LayerBaseScript> MainLayerScript() const { return ScriptOf(m_ActiveLayer); }

  // The switcher is off while scenes that have no use for its screens are loaded.
  bool IsActive() const { return Object().IsActive(); }
  void EnableLayerManager() { Object().SetActive(true); }
  void DisableLayerManager() { Object().SetActive(false); }

 private:
  struct ScreenEntry {
    static void Describe(Fields<ScreenEntry>& fields);

    MainLayer layer = MainLayer::UNKNOWN;
    Ref<LayerBaseScript> script;
  };

  void OnCreate() override;

  Ref<LayerBaseScript> ScriptOf(MainLayer layer) const;
  void ChangeActiveLayer(MainLayer layer);
  void Leave(MainLayer layer);
  Routine RebuildStageList();
  Routine ReturnToStageSelect();
  Routine EndTutorial();
  void ReturnBehindFade();

  std::vector<ScreenEntry> m_Layers;
  MainLayer m_ActiveLayer = MainLayer::TITLE;
  std::vector<MainLayer> m_PrevStackLayer;  // the most recent last
};
