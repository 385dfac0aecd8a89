/*
 * Moves the game between screens, with m_ActiveLayer naming the current one and m_PrevStackLayer
 * the way back. A plain switch runs through ChangeActiveLayer in a single call. The two animated
 * transitions are routines that bypass it: they show the stage select, wait for its list, and then
 * settle on a screen themselves. ScriptOf gives null for a layer without a screen, and the helpers
 * skip null, which is what lets such a layer be active.
 */
#include "framework/layer_manager_script.h"

#include <fmt/format.h>

#include "engine/scene/assets.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/fade_manager_script.h"
#include "framework/input_manager_script.h"
#include "framework/screen_ports.h"
#include "progress/game_data.h"

namespace {

using MainLayer = LayerManagerScript::MainLayer;

constexpr float TUTORIAL_LIST_PAUSE = 0.1f;  // seconds

void Show(Ref<LayerBaseScript> screen) {
  if (screen) screen->Object().SetActive(true);
}

void Initialize(Ref<LayerBaseScript> screen) {
  if (screen) screen->Initialize();
}

void LockInput(bool lock) { InputManagerScript::Instance()->ChangeInvalidMode(lock); }

// A press that began on the old screen must not release on the new one.
void ForgetOldScreen() {
  if (const auto input = InputManagerScript::Instance()) input->Reset();
  Assets::UnloadUnused();
}

}  // namespace

// The numbers repeat the values of MainLayer, gaps included, so a new layer has to be added in
// both places. UNKNOWN has no name here.
EnumNames NamesOf(MainLayer) {
  return {{"TITLE", 0},
          {"MENU", 1},
          {"GAME", 2},
          {"OPTION", 3},
          {"FRIEND", 7},
          {"INIT", 8},
          {"ASSETBUNDLE_LOADER", 9},
          {"COLLABO", 10},
          {"STAGE_SELECT", 11},
          {"QUESTION_SELECT", 12}};
}

void LayerManagerScript::ScreenEntry::Describe(Fields<ScreenEntry>& fields) {
  fields("layer", &ScreenEntry::layer);
  fields("script", &ScreenEntry::script);
}

void LayerManagerScript::Describe(Fields<LayerManagerScript>& fields) {
  fields("screens", &LayerManagerScript::m_Layers);
}

void LayerManagerScript::OnCreate() {
  if (ClaimInstance()) ChangeActiveLayer(MainLayer::TITLE);
}

Ref<LayerBaseScript> LayerManagerScript::ScriptOf(MainLayer layer) const {
  const auto entry = std::ranges::find(m_Layers, layer, &ScreenEntry::layer);
  return entry == m_Layers.end() ? nullptr : entry->script;
}

void LayerManagerScript::SetNextLayer(MainLayer layer, bool stack) {
  // Pushed before the switch overwrites m_ActiveLayer: going from MENU to OPTION leaves MENU on
  // the stack.
  if (stack) m_PrevStackLayer.push_back(m_ActiveLayer);
  ChangeActiveLayer(layer);
  Debug::Log(fmt::format("!!! SetNextLayer Stack : {}", m_PrevStackLayer.size()));
}

void LayerManagerScript::ChangePrevLayer() {
  if (m_PrevStackLayer.empty()) {
    Debug::LogError("Not Stack ...");
    return;
  }
  const MainLayer layer = m_PrevStackLayer.back();
  m_PrevStackLayer.pop_back();
  ChangeActiveLayer(layer);
}

void LayerManagerScript::ChangeActiveLayer(MainLayer layer) {
  // The new layer is already set when the old screen's Dispose runs, so ActiveLayer() gives the
  // new one there.
  Leave(std::exchange(m_ActiveLayer, layer));
  Show(MainLayerScript());
  Initialize(MainLayerScript());
  ForgetOldScreen();
  GameData::Flush();
}

void LayerManagerScript::Leave(MainLayer layer) {
  const Ref<LayerBaseScript> screen = ScriptOf(layer);
  if (!screen) return;
  screen->Dispose();
  screen->Object().SetActive(false);
}

void LayerManagerScript::ChangeStageSelectFromQuestionSelect() {
  StartRoutine(ReturnToStageSelect());
}

void LayerManagerScript::ChangeStageSelectEndTutorial() { StartRoutine(EndTutorial()); }

// Shows the stage select before hiding the question select, so one of them is on screen
// throughout. If the stage select is absent or is no StageListScreen, the cast gives null and
// there is no wait.
Routine LayerManagerScript::RebuildStageList() {
  const Ref<LayerBaseScript> stage_select = ScriptOf(MainLayer::STAGE_SELECT);
  Show(stage_select);
  Leave(MainLayer::QUESTION_SELECT);
  auto* list = dynamic_cast<StageListScreen*>(stage_select.Get());
  if (list) co_await list->SetScrollIndex();
}

Routine LayerManagerScript::ReturnToStageSelect() {
  LockInput(true);
  co_await RebuildStageList();
  Initialize(ScriptOf(MainLayer::STAGE_SELECT));
  // Takes one step off the back stack, as ChangePrevLayer would, but ignores which layer it held:
  // this transition ends at the stage select whatever the stack says.
  if (!m_PrevStackLayer.empty()) m_PrevStackLayer.pop_back();
  m_ActiveLayer = MainLayer::STAGE_SELECT;
  ForgetOldScreen();
  GameData::Flush();
  LockInput(false);
}

// The lock taken here outlasts the routine and is given back in the callback of the fade-out. The
// fades take and return locks of their own on top of it. Both requests have to be accepted: if one
// were dropped as a repeat, its callback would not run and the lock would stay.
Routine LayerManagerScript::EndTutorial() {
  LockInput(true);
  co_await RebuildStageList();
  co_await Seconds(TUTORIAL_LIST_PAUSE);
  FadeManagerScript::Instance()->RequestFadeIn({this, &LayerManagerScript::ReturnBehindFade});
}

// Swaps the screens while the picture is black. m_ActiveLayer and the stack are left alone,
// because EndTutorial did not change them when it showed the stage select.
void LayerManagerScript::ReturnBehindFade() {
  const Ref<LayerBaseScript> question_select = ScriptOf(MainLayer::QUESTION_SELECT);
  Show(question_select);
  Leave(MainLayer::STAGE_SELECT);
  Initialize(question_select);
  ForgetOldScreen();
  FadeManagerScript::Instance()->RequestFadeOut([] {
    GameData::Flush();
    LockInput(false);
  });
}
