/*
 * Lays out the question buttons of a page, draws their state and reacts to a touch. Initialize
 * fixes the index, from which the grid cell, the button label and the question all follow.
 * SetButtonState draws the parts common to all layouts and then calls ShowDetails, where a layout
 * adds its own. TouchAction sorts out locked and event slots before it calls Open, which either
 * plays the question or, in one layout, leads to the friends screen.
 */
#include "screens/menu_item_scripts.h"

#include "engine/scene/fields.h"
#include "framework/button_script.h"
#include "framework/layer_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/hooks.h"
#include "progress/network_manager_script.h"
#include "puzzle/question_manager_script.h"
#include "screens/stageselect_resource.h"

namespace {

using MainLayer = LayerManagerScript::MainLayer;

constexpr int COLUMNS = 5;
constexpr Vec2 FIRST_ITEM_POSITION{-5.44f, 3.9f};
constexpr Vec2 ITEM_PITCH{2.72f, -1.76f};
constexpr int ERROR_FONT_SIZE = 26;

}  // namespace

void MenuItemBaseScript::Describe(Fields<MenuItemBaseScript>& fields) {
  fields("button", &MenuItemBaseScript::m_Button);
  fields("number", &MenuItemBaseScript::m_Number);
}

void MenuItemBaseScript::Initialize(int idx) {
  m_ButtonIdx = idx;
  Object().SetName("MenuItem" + std::to_string(idx));
  // Five columns, filled row by row and downwards: slot 7 is column 2 of row 1, at x = -5.44 + 2 *
  // 2.72 = 0 and y = 3.9 - 1.76 = 2.14.
  const Vec2 cell(Slot() % COLUMNS, Slot() / COLUMNS);
  Object().SetLocalPosition(FIRST_ITEM_POSITION + cell * ITEM_PITCH);
  // MenuLayerScript::ButtonFunction turns the label back into a slot by subtraction, so MENU_01 to
  // MENU_20 must stay consecutive.
  m_Button->GetComponent<ButtonScript>()->m_ButtonLabel =
      static_cast<ButtonLabel>(static_cast<int>(ButtonLabel::MENU_01) + Slot());
}

const QuestionInformation& MenuItemBaseScript::Question() const {
  // Looked up on every call, so the button follows a change of page without a new Initialize.
  return GameData::CurrentStage().stage->questions.at(Slot());
}

void MenuItemBaseScript::SetButtonState(ItemState state) {
  m_ButtonState = state;
  const bool is_locked = state == ItemState::LOCK;
  const char* cover = is_locked ? ButtonScript::INVALID_SPRITE_NAME : "stageselect_button_off.png";
  // A cleared question gets no cover sprite at all; a locked and an unsolved one each have their
  // own.
  m_Button->SetSprite(
      state == ItemState::CLEAR ? nullptr : UtilityManagerScript::SystemSprites()->Find(cover));

  // A question with the number -1 shows none, even when it is open.
  const int number = Question().displayedQuestionId;
  m_Number->SetText(is_locked || number == -1 ? "" : std::to_string(number));
  ShowDetails(state);
}

void MenuItemBaseScript::TouchAction() {
  if (m_ButtonState == ItemState::LOCK) return;
  const StageComposition::Data& page = GameData::CurrentStage();
  const int stage_uid = page.stage->stageUID;
  const auto event = page.hasEventPage ? FindEventOfPage(stage_uid) : std::nullopt;
  // On a linked page that slot holds a question like any other.
  if (event && event->stage_uid == stage_uid && event->serial_menu_index == Slot()) {
    LayerManagerScript::Instance()->SetNextLayer(MainLayer::COLLABO);
  } else {
    Open();
  }
}

void MenuItemBaseScript::Open() { StartRoutine(PlayQuestion(Slot())); }

void MenuItemTypeBScript::Describe(Fields<MenuItemTypeBScript>& fields) {
  fields.Base<MenuItemBaseScript>();
  fields("thumbnail", &MenuItemTypeBScript::m_Thumbnail);
  fields("strokes", &MenuItemTypeBScript::m_Strokes);
}

void MenuItemTypeBScript::ShowDetails(ItemState state) {
  // A routine still waiting for an earlier thumbnail would otherwise put it into the renderer
  // after this change.
  StopAllRoutines();
  m_Thumbnail->SetSprite(nullptr);
  if (state != ItemState::LOCK) StartRoutine(ShowThumbnail(m_Thumbnail, Slot()));
  const bool has_record = state == ItemState::CLEAR;
  m_Strokes->SetText(has_record ? std::to_string(GameData::GetClearCnt(QuestionIndex())) : "");
}

void MenuItemTypeCScript::Describe(Fields<MenuItemTypeCScript>& fields) {
  fields.Base<MenuItemBaseScript>();
  fields("solvers", &MenuItemTypeCScript::m_Solvers);
}

void MenuItemTypeCScript::ShowDetails(ItemState state) {
  const auto& solvers = GameData::State().StageSummary;
  // The summary may be empty or shorter than the question list. Question UID 21 reads entry 20, so
  // it needs at least 21 entries, and until then the text stays blank.
  const bool is_known = state != ItemState::LOCK && QuestionIndex() < std::ssize(solvers);
  m_Solvers->SetText(is_known ? std::to_string(solvers[QuestionIndex()]) : "");
}

void MenuItemTypeDScript::Open() {
  // Stored before the switch, so that the chosen slot is in place when the friends screen opens.
  GameData::State().PlayMenuItemIdx = Slot();
  LayerManagerScript::Instance()->SetNextLayer(MainLayer::FRIEND);
}

Routine ShowThumbnail(Ref<SpriteRenderer> renderer, int slot) {
  renderer->SetSprite(nullptr);
  const StageselectResourcePtr page = StageselectResourceManager::Instance()->currentResource;
  // While the loaded resources belong to another page than the current one, the renderer stays
  // empty rather than show a wrong picture.
  if (!page || page->stage != GameData::CurrentStage().stage) co_return;
  const GameAssetPtr thumbnail = page->thumbnails.at(slot);
  if (!thumbnail) co_return;
  while (!thumbnail->Finished) co_await NextFrame();
  renderer->SetSprite(thumbnail->Get<Sprite>());
}

Routine PlayQuestion(int slot) {
  const Action<> on_load = [] {
    NetworkManagerScript::Instance()->HideConnectView();
    LayerManagerScript::Instance()->SetNextLayer(MainLayer::GAME);
  };
  const Action<const std::string&> on_failure = [](const std::string&) {
    NetworkManagerScript::Instance()->HideConnectView();
    UtilityManagerScript::Instance()->CreateCommonDialogCanvas(
        SystemLanguageManager::GetText(SystemLanguageManager::TextIndex::UNKNOWN_ERROR), "OK",
        nullptr, ERROR_FONT_SIZE, true);
  };
  // Only the two callbacks take this view away again, so each way out of the load has to go
  // through one of them.
  NetworkManagerScript::Instance()->ShowConnectView();
  const QuestionInformation& question = GameData::CurrentStage().stage->questions.at(slot);
  co_await QuestionManagerScript::Instance()->CreateQuestionAsync(question, on_load, on_failure);
}
