/*
 * Shows one page of question buttons and redraws it when the page, the layout or the statistics
 * change. The page index lives in GameData and the layout in m_NowLayout. BuildItems makes the
 * buttons for a layout, ShowPage sets everything that depends on the page, and RefreshButtons
 * redraws only the buttons and the caution. The last two index m_MenuScript by slot, so BuildItems
 * has to run before them. ButtonFunction receives the touches and passes those on a question to
 * its item.
 */
#include "screens/menu_layer_script.h"

#include "engine/scene/fields.h"
#include "framework/input_lock.h"
#include "framework/layer_manager_script.h"
#include "framework/sound_manager_script.h"
#include "progress/game_data.h"
#include "progress/hooks.h"
#include "progress/network_manager_script.h"
#include "progress/system_assets.h"
#include "puzzle/physics_draw_manager_script.h"
#include "screens/stageselect_resource.h"

namespace {

using ItemState = MenuItemBaseScript::ItemState;
using MainLayer = LayerManagerScript::MainLayer;
using SystemAssetsEnum::UI;

// Indexed by MenuLayerType, so the order must follow that enum: FACEBOOK is 2 and CLEAR_PEOPLE is
// 3, which is why type D stands before type C.
constexpr std::pair<UI, const char*> LAYOUTS[] = {{UI::MenuTypeA, "ui_000039_MenuTypeA"},
                                                  {UI::MenuTypeB, "ui_000040_MenuTypeB"},
                                                  {UI::MenuTypeD, "ui_000042_MenuTypeD"},
                                                  {UI::MenuTypeC, "ui_000041_MenuTypeC"}};

constexpr float LOCK_FLIGHT_DELAY = 0.2f;  // seconds
constexpr float LOCK_GRAVITY = 0.2f;       // units a frame, each second
constexpr float LOCK_GONE_Y = -5;
constexpr float FADE_SECONDS = 0.4f;
constexpr Color COVER_COLOR = Color::FromBytes(20, 26, 42, 215);

const StageInformation& CurrentPage() { return *GameData::CurrentStage().stage; }

bool IsPageUnlocked() { return GameData::CheckUnlockQuestion(CurrentPage().displayedStageName); }

ItemState StateOfSlot(int slot) {
  const int page = CurrentPage().FlagIndex();
  // With false the flag tells whether the slot is open, with true whether it is cleared. The open
  // flag is asked first, so a slot that is not open counts as locked whatever the other says.
  if (!GameData::CheckFlag(page, slot, false)) return ItemState::LOCK;
  return GameData::CheckFlag(page, slot, true) ? ItemState::CLEAR : ItemState::NOT_CLEAR;
}

void PlayMenuMusic() {
  const StageselectResourcePtr page = StageselectResourceManager::Instance()->currentResource;
  // When the page has no music ready, whatever is playing is left alone.
  if (page && page->menuBgm && page->menuBgm->Available()) {
    SoundManagerScript::Instance()->BGMPlay(page->menuBgm->Get<AudioClip>());
  }
}

}  // namespace

void MenuLayerScript::Describe(Fields<MenuLayerScript>& fields) {
  fields("layoutButtons", &MenuLayerScript::m_LayoutButtons);
  fields("layoutLabel", &MenuLayerScript::m_LayerLabel);
  fields("lock", &MenuLayerScript::m_LockObject);
  fields("fade", &MenuLayerScript::m_FadeQuestion);
  fields("nextMarker", &MenuLayerScript::m_NextButton);
  fields("newQuestion", &MenuLayerScript::m_NewQuestion);
  fields("tutorial", &MenuLayerScript::m_TutorialObject);
  fields("pageName", &MenuLayerScript::m_StageKindString);
  fields("caution", &MenuLayerScript::m_CautionText);
}

void MenuLayerScript::OnCreate() {
  for (std::size_t index = 0; index < m_LayoutButtons.size(); ++index) {
    const auto layout = static_cast<MenuLayerType>(index);
    // The layout is captured by value, since the callback runs long after the loop variable has
    // gone.
    m_LayoutButtons[index]->m_Callback = {this, [this, layout] { SwitchMenuLayout(layout); }};
  }
}

void MenuLayerScript::Update() {
  m_NewQuestion->SetActive(GameData::State().NewQuestionAppear != GameData::NOTICE_NONE);
}

void MenuLayerScript::Initialize() {
  PhysicsDrawManagerScript::Instance()->SetBouncinessMode(false);
  InputManagerScript::Instance()->ChangeCheckLayer(InputManagerScript::NORMAL_LAYER);
  // Built on the first entry only; later entries keep the layout and its buttons, and ShowPage
  // brings them up to date.
  if (!m_MenuRootObject) BuildItems();
  ShowPage();
  if (IsPageUnlocked()) PlayMenuMusic();
}

void MenuLayerScript::SwitchMenuLayout(MenuLayerType layout) {
  m_NowLayout = layout;
  BuildItems();
  RefreshButtons();
  FetchStatistics();
  Assets::UnloadUnused();
}

void MenuLayerScript::BuildItems() {
  const int layout = static_cast<int>(m_NowLayout);
  const auto& [item_template, root_name] = LAYOUTS[layout];
  // The buttons of the former layout are children of this root and go with it, so the references
  // in m_MenuScript are dropped below before new ones are added.
  if (m_MenuRootObject) m_MenuRootObject->Destroy();
  m_MenuRootObject = SceneObject::Create(root_name, Object());
  m_ItemAsset.emplace(item_template);

  m_MenuScript.clear();
  // Items count from 1 but are stored from 0: the item with idx 1 is m_MenuScript[0], which serves
  // slot 0.
  for (int idx = 1; idx <= GameData::MENU_ITEM_MAX; ++idx) {
    const Ref<SceneObject> item = m_ItemAsset->Instantiate({.parent = m_MenuRootObject});
    m_MenuScript.push_back(item->GetComponent<MenuItemBaseScript>());
    m_MenuScript.back()->Initialize(idx);
  }
  m_LayerLabel->SetPosition(m_LayoutButtons.at(layout)->Object().Position());
}

void MenuLayerScript::ShowPage() {
  const bool has_own_condition =
      GameData::CurrentStage().unlockCondition.extUnlockCondition.has_value();
  // The erase both asks and consumes: it finds the page in the list once, so the opening is played
  // a single time.
  const bool is_new =
      std::erase(GameData::State().NewAppearPageList, CurrentPage().FlagIndex()) > 0;
  // A new page shows the lock even when it is unlocked, because OpenNewPage needs it there to
  // throw it off. A locked page with a condition of its own shows neither lock nor cover.
  const bool shows_lock = is_new || (!IsPageUnlocked() && !has_own_condition);
  m_LockObject->SetActive(shows_lock);
  m_FadeQuestion->sprite->SetColor(shows_lock ? COVER_COLOR : Color::Clear());
  m_NextButton->SetBool("isAppear", false);
  m_TutorialObject->SetActive(CurrentPage().stageUID == 1 && GameData::State().IsTutorial);
  m_StageKindString->SetText(CurrentPage().GetStageNameBySystemLanguage());

  RefreshButtons();
  FetchStatistics();
  // Started last, as the routine takes over the lock and the cover in the state set above.
  if (is_new) StartRoutine(OpenNewPage());
}

void MenuLayerScript::RefreshButtons() {
  int locked_count = 0;
  for (int slot = 0; slot < GameData::MENU_ITEM_MAX; ++slot) {
    const ItemState state = StateOfSlot(slot);
    m_MenuScript[slot]->SetButtonState(state);
    if (state == ItemState::LOCK) ++locked_count;
  }
  RefreshCaution(locked_count);
}

// Says how to get at the latter ten.
void MenuLayerScript::RefreshCaution(int locked_count) {
  const bool is_event = GameData::CurrentStage().hasEventPage;
  // MENU_ITEM_LATER serves as a count and as a slot. If it is 10, a page with its first ten open
  // has 10 locked and slot 10 among them, so the caution applies; a page that is locked throughout
  // has 20 and gets none.
  const bool awaits_latter_ten = locked_count <= GameData::MENU_ITEM_LATER &&
                                 StateOfSlot(GameData::MENU_ITEM_LATER) == ItemState::LOCK;
  // On an event page the advice is given only while the state of its event is HIDE.
  const bool applies =
      !is_event || EventStateOfPage(CurrentPage().stageUID) == PageEvent::State::HIDE;
  m_CautionText->Object().SetActive(awaits_latter_ten && applies);
  m_CautionText->SetText(OtherStringDataFactory::GetText(
      is_event ? OtherStringDataFactory::NEW_QUESTION_SUGGEST_COLLABO
               : OtherStringDataFactory::NEW_QUESTION_SUGGEST));
}

void MenuLayerScript::FetchStatistics() {
  const auto network = NetworkManagerScript::Instance();
  if (m_NowLayout == MenuLayerType::FACEBOOK && !GameData::CurrentStage().hasEventPage) {
    network->GetFriendClearInfo(GameData::State().FBFriendList, nullptr);
  } else if (m_NowLayout == MenuLayerType::CLEAR_PEOPLE && IsPageUnlocked()) {
    std::vector<int> questions;
    for (const QuestionInformation& question : CurrentPage().questions) {
      // The server is asked by UID less one, the same index with which the buttons read the
      // summary.
      questions.push_back(static_cast<int>(question.questionUID) - 1);
    }
    // The answer redraws the buttons alone. ShowPage as the callback would fetch the summary again
    // after every answer, without end.
    network->GetStageSummary(questions, {this, &MenuLayerScript::RefreshButtons});
  }
}

void MenuLayerScript::ButtonFunction(ButtonLabel label) {
  if (label >= ButtonLabel::MENU_01 && label <= ButtonLabel::MENU_20) {
    // MENU_01 gives 0 and MENU_20 gives 19; the range test above keeps the index within the 20
    // items.
    m_MenuScript[static_cast<int>(label) - static_cast<int>(ButtonLabel::MENU_01)]->TouchAction();
  } else if (label == ButtonLabel::MENU_BACK || label == ButtonLabel::MENU_NEXT) {
    StartRoutine(TurnPage(label == ButtonLabel::MENU_NEXT));
  } else if (label == ButtonLabel::MENU_MENU) {
    LayerManagerScript::Instance()->SetNextLayer(MainLayer::OPTION);
  } else if (label == ButtonLabel::MENU_TO_TITLE) {
    LayerManagerScript::Instance()->SetNextLayer(MainLayer::TITLE);
  } else if (label == ButtonLabel::MENU_LOCK_ICON) {
    StartRoutine(RattleLock());
  }
}

Routine MenuLayerScript::TurnPage(bool go_head) {
  // Lives as long as the routine, so input stays locked through the whole load and no second turn
  // can begin from a touch.
  const InputLock lock;
  int& page = GameData::State().PlayStageIndex;
  // The index and the loaded resources must move by the same step, and both before ShowPage, which
  // reads the new page from them.
  page = StageCompositionManager::Instance()->GetNextPageIndex(page, go_head);
  co_await StageselectResourceManager::Instance()->LoadNextNode(go_head);
  ShowPage();
  PlayMenuMusic();
}

Routine MenuLayerScript::RattleLock() {
  const auto animator = m_LockObject->FindChild("Lock")->GetComponent<Animator>();
  animator->SetBool("Change", true);
  while (m_LockObject->IsActive() && !animator->IsInState("move")) co_await NextFrame();
  // Cleared once the movement has begun, so that the lock rattles once for each touch. The wait
  // also ends when the lock is switched off, as it might then never reach that state.
  animator->SetBool("Change", false);
}

// The lock is thrown off, and the cover over the buttons fades.
Routine MenuLayerScript::OpenNewPage() {
  const InputLock lock;
  // The step is a movement per frame: a little to either side and, at most, slightly upwards.
  // Gravity takes 0.2 from its height each second, so a lock that starts with 0.1 turns downwards
  // after half a second and is sure to pass LOCK_GONE_Y in the end.
  Vec2 step{Random::Range(-0.3f, 0.2f), Random::Range(0.0f, 0.2f)};
  const float turn = Random::Range(2.0f, 5.0f);
  co_await Seconds(LOCK_FLIGHT_DELAY);
  while (m_LockObject->LocalPosition().y > LOCK_GONE_Y) {
    m_LockObject->SetLocalPosition(m_LockObject->LocalPosition() + step);
    m_LockObject->SetLocalAngle(m_LockObject->LocalAngle() + turn);
    step.y -= LOCK_GRAVITY * Time::DELTA;
    co_await NextFrame();
  }
  // Hidden before it is put back, so the jump is not seen. ShowPage only switches the lock on and
  // off, so the next page relies on finding it in its place.
  m_LockObject->SetActive(false);
  m_LockObject->SetLocalPosition({});
  m_LockObject->SetLocalAngle(0);

  // ShowPage has taken this page off the list, so the marker appears only if other new pages are
  // left.
  m_NextButton->SetBool("isAppear", !GameData::State().NewAppearPageList.empty());
  m_FadeQuestion->FadeOut(FADE_SECONDS);
  // Waiting out the fade keeps the input lock until the buttons are uncovered.
  co_await Seconds(FADE_SECONDS);
}
