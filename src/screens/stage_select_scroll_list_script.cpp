/*
 * Shows the pages as icons in groups and plays the arrival of new ones. CreateScrollList builds
 * the groups and queues what has yet to appear in m_AppearList; the queue is played at once when
 * the tutorial has just ended, otherwise after a tap on the new button. Returns outside the
 * tutorial only refresh the icons. An icon's button carries its page, place and group as text,
 * from which a tap sets the current page and AnimationStartPos.
 */
#include "screens/stage_select_scroll_list_script.h"

#include <fmt/format.h>

#include <sstream>

#include "bridges/links.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/input_lock.h"
#include "framework/layer_manager_script.h"
#include "framework/settings.h"
#include "framework/sound_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/system_assets.h"
#include "resources/game_asset.h"

namespace {

// With the craft button the first group has six pages in two rows; the other groups have five in
// one row. SearchScrollIndex relies on the group assets matching these numbers.
constexpr int FIRST_GROUP_ITEM_NUM = 6;
constexpr int NEXT_GROUP_ITEM_NUM = 5;

// Seconds.
constexpr float ICON_APPEAR_ANIM_TIME = 0.2f;
constexpr float ICON_APPEAR_INTERVAL = 0.15f;
constexpr float SCROLL_BACK_TIME = 0.4f;

constexpr float SMALLEST_SCROLL = 0.08f;  // of the whole travel
constexpr float LIST_TOP_OFFSET = 166;    // from the list's own coordinates to the screen's

constexpr char CRAFT_BUTTON_PARAM[] = "craft";
constexpr char CRAFT_SCENE_NAME[] = "00_CraftInitialize";
constexpr char CRAFT_UPDATE_TEXT[] =
    "[Zindo craft]の問題を遊ぶには\nアプリを最新バージョンにしてからプレイして下さい";
constexpr int DIALOG_FONT_SIZE = 26;

const StageInformation& StageAt(int page) {
  return *GameData::Composition()->stageList.at(page).stage;
}

bool IsUnlocked(const StageInformation& stage) {
  return GameData::CheckUnlockQuestion(stage.displayedStageName);
}

}  // namespace

void StageSelectIconScript::Describe(Fields<StageSelectIconScript>& fields) {
  fields("image", &StageSelectIconScript::m_IconImage);
  fields("button", &StageSelectIconScript::m_Button);
  fields("shortName", &StageSelectIconScript::m_ShortName);
  fields("name", &StageSelectIconScript::m_Name);
  fields("progress", &StageSelectIconScript::m_Progress);
  fields("new", &StageSelectIconScript::m_New);
  fields("lockedColor", &StageSelectIconScript::m_LockedColor);
}

void StageSelectIconScript::Show(const StageInformation& stage) {
  const bool is_unlocked = IsUnlocked(stage);
  Object().SetName(fmt::format("Page{}", stage.stageUID));
  m_ShortName->SetText(stage.displayedStageShortName);
  m_ShortName->SetColor(is_unlocked ? stage.color : m_LockedColor);
  m_Name->SetText(stage.GetStageNameBySystemLanguage());
  m_Name->SetColor(is_unlocked ? Color::White() : m_LockedColor);
  m_Progress->Object().SetActive(is_unlocked);
  if (is_unlocked) {
    m_Progress->Show(stage);
    SetIconImage(stage);
  } else {
    m_IconImage->SetSprite(UtilityManagerScript::SystemSprites()->Find(
        stage.IsLockYearImageGold ? "02_StageSelect_03_stage_stagebutton_lock_g.png"
                                  : "02_StageSelect_03_stage_stagebutton_lock.png"));
  }
}

void StageSelectIconScript::SetIconImage(const StageInformation& stage) {
  if (!stage.yearImage) return;
  // Kept with the icon, so a later Show reuses it instead of asking for the picture again.
  if (!m_IconAsset) m_IconAsset.emplace(*stage.yearImage);
  StartRoutine(LoadIconAsset());
}

Routine StageSelectIconScript::LoadIconAsset() {
  // A picture that is already loaded goes in without a lock or a blank icon.
  if (!m_IconAsset->Handle().Finished) {
    const InputLock lock;
    m_IconImage->SetEnabled(false);  // it still shows the lock
    while (!m_IconAsset->Handle().Finished) co_await NextFrame();
  }
  // Enabled again even if the load brought no sprite; the old one then shows.
  m_IconImage->SetEnabled(true);
  if (const Asset<Sprite> picture = m_IconAsset->GetSprite()) m_IconImage->SetSprite(picture);
}

void StageSelectScrollListScript::Describe(Fields<StageSelectScrollListScript>& fields) {
  fields("scrollRect", &StageSelectScrollListScript::m_ScrollRect);
  fields("newButton", &StageSelectScrollListScript::m_NewQuestionAppearButton);
  fields.Message("OnNewQuestionAppear", &StageSelectScrollListScript::OnNewQuestionAppear);
}

void StageSelectScrollListScript::OnCreate() {
  m_TutorialList = GameData::State().IsTutorial;
  m_FirstGroup.emplace(SystemAssetsEnum::UI::StageSelect_FirstGroup);
  m_NextGroup.emplace(SystemAssetsEnum::UI::StageSelect_NextGroup);
}

Routine StageSelectScrollListScript::CreateScrollList() {
  const bool is_tutorial = GameData::State().IsTutorial;
  // The exchange stores the new state, so the end of the tutorial is seen by one build only, the
  // first after it.
  const bool was_tutorial = std::exchange(m_TutorialList, is_tutorial);
  const bool end_tutorial = was_tutorial && !is_tutorial;
  const InputLock lock;

  // The member is emptied before the old groups go. The icons and the queue cleared below belong
  // to those groups and must go with them.
  for (const Ref<SceneObject> group : std::exchange(m_Groups, {})) {
    group->SetActive(false);
    group->Destroy();
  }
  m_StageIconScript.clear();
  m_AppearList.clear();
  // Groups are added until the icons reach this number. With the craft button, 13 pages make
  // groups of 6, 5 and 2, and the last one hides its other three items.
  const int pages = is_tutorial ? 1 : GameData::PageCount();
  while (std::ssize(m_StageIconScript) < pages) AddGroup(end_tutorial);
  co_await NextFrame();

  if (m_AppearList.empty()) co_return;
  if (!end_tutorial) {
    // The queue stays filled, and its icons stay in their waiting state, until OnNewQuestionAppear
    // plays them.
    m_NewQuestionAppearButton->SetActive(true);
    co_return;
  }
  co_await IconAppearAnimation();
  co_await Seconds(SCROLL_BACK_TIME);
  // Goes back to the first entry; waiting for it keeps the input locked until the scroll is over.
  co_await SearchScrollIndex(m_AppearList.front().page, SCROLL_BACK_TIME, /*wait=*/true);
}

// Fills one more group with the pages that come next.
void StageSelectScrollListScript::AddGroup(bool end_tutorial) {
  const int first_page = static_cast<int>(m_StageIconScript.size());
  const bool has_craft = first_page == 0 && GameData::IsShowCraftButton();
  const Ref<SceneObject> group =
      (has_craft ? m_FirstGroup : m_NextGroup)->Instantiate({.parent = Object()});
  // Must precede AddPage, which writes the index of the last group into the button's text.
  m_Groups.push_back(group);
  if (has_craft) AddCraftButton(*group->FindChild("Craft"), end_tutorial);

  const int pages = m_TutorialList ? 1 : GameData::PageCount();
  for (const auto item : group->GetComponentsInChildren<StageSelectIconScript>()) {
    if (std::ssize(m_StageIconScript) < pages) {
      AddPage(item->Object(), end_tutorial);
    } else {
      item->Object().SetActive(false);
    }
  }
}

void StageSelectScrollListScript::AddCraftButton(SceneObject& craft, bool end_tutorial) {
  const auto button = craft.GetComponentInChildren<CustomParamButtonScript>();
  button->ButtonArgs = CRAFT_BUTTON_PARAM;
  button->ClickEvent = {this, &StageSelectScrollListScript::OnClickStageSelectButton};
  if (!end_tutorial) return;
  // The -1 stands for the craft button. It is queued before the pages, so it appears first, and
  // SearchScrollIndex puts it in the top row.
  m_AppearList.push_back({craft.GetComponent<Animator>(), -1});
  m_AppearList.back().animator->Play("cb@wait");
}

// Every group keeps to the one grid, so that the rows line up.
void StageSelectScrollListScript::AddPage(SceneObject& item, bool end_tutorial) {
  const int page = static_cast<int>(m_StageIconScript.size());
  const StageInformation& stage = StageAt(page);

  const auto icon = m_StageIconScript.emplace_back(item.GetComponent<StageSelectIconScript>());
  icon->Show(stage);
  const Vec3 place = item.LocalPosition();
  // Read back by CalcScrollItemPos. With a craft button, page 6 is the first of the second group
  // and gets "6,x,y,1".
  icon->Button().ButtonArgs =
      fmt::format("{},{},{},{}", page, place.x, place.y, m_Groups.size() - 1);
  icon->Button().ClickEvent = {this, &StageSelectScrollListScript::OnClickStageSelectButton};

  const bool arrived =
      stage.newStageAnimation && !GameData::CheckNewAnimationFlag(stage.FlagIndex());
  const bool appears = end_tutorial || arrived;
  // The end of the tutorial brings every page into view, but only the pages it opened are new.
  const bool is_unlocked = IsUnlocked(stage);
  const bool opened = end_tutorial && is_unlocked && page != GameData::State().PlayStageIndex;
  // Appearing and being marked as new are separate: when the tutorial ends, a locked page that has
  // not just arrived still appears, but is marked only if showNewIcon asks for it.
  icon->SetNew(arrived || opened || (stage.showNewIcon && !is_unlocked));
  if (!appears) return;
  m_AppearList.push_back({item.GetComponent<Animator>(), page});
  m_AppearList.back().animator->Play("icon@wait");
}

Routine StageSelectScrollListScript::ReCreateStageSelectList() {
  // The first test catches a list still built for the tutorial, the second a tutorial that is on
  // now; both need other pages than the list may hold. Otherwise the groups stay, and the scroll
  // position with them.
  if (m_TutorialList || GameData::State().IsTutorial) {
    co_await CreateScrollList();
  } else {
    RefreshIcons();
  }
}

void StageSelectScrollListScript::RefreshIcons() {
  // Icons that were waiting to appear have come out of hiding with the screen.
  m_AppearList.clear();
  m_NewQuestionAppearButton->SetActive(false);

  for (int page = 0; page < std::ssize(m_StageIconScript); ++page) {
    const StageInformation& stage = StageAt(page);
    m_StageIconScript[page]->Show(stage);
    // Only the current page loses its mark here, and only once it is unlocked; the marks of the
    // others stay as they were.
    if (page == GameData::State().PlayStageIndex && IsUnlocked(stage)) {
      m_StageIconScript[page]->SetNew(false);
    }
  }
}

void StageSelectScrollListScript::OnClickStageSelectButton(const std::string& args) {
  SoundManagerScript::PlayButtonSound();
  if (args == CRAFT_BUTTON_PARAM) {
    OpenCraft();
    return;
  }
  // Has to come first, because it also sets the PlayStageIndex read on the next line.
  GameData::State().AnimationStartPos = CalcScrollItemPos(args);
  const int page = GameData::State().PlayStageIndex;
  if (IsUnlocked(StageAt(page))) m_StageIconScript.at(page)->SetNew(false);
  Debug::Log("!!!!! OnClickStageSelectButton");
  LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::QUESTION_SELECT);
}

void StageSelectScrollListScript::OpenCraft() {
  if (GameData::State().IsUpdateAnnouce) {
    UtilityManagerScript::Instance()->CreateCommonDialogCanvas(
        CRAFT_UPDATE_TEXT, "Update", [] { Links::Open(Settings::Current().store_page_url); },
        "Close", [] {}, DIALOG_FONT_SIZE, /*icon=*/true);
    return;
  }
  World::Current().LoadScene(CRAFT_SCENE_NAME);
  LayerManagerScript::Instance()->DisableLayerManager();
}

// Also makes that page the current one.
Vec3 StageSelectScrollListScript::CalcScrollItemPos(const std::string& args) {
  std::istringstream parts(args);
  int page = 0;
  int group = 0;
  Vec2 place;
  char comma = 0;
  // Text that can't be read whole gives the zero position and leaves the current page as it was.
  if (!(parts >> page >> comma >> place.x >> comma >> place.y >> comma >> group)) return {};

  GameData::State().PlayStageIndex = page;
  // Adds up the heights of icon, group and list: -40, -300 and 100 make -240, and the top offset
  // then takes that to -406.
  const float group_y = m_Groups.at(group)->LocalPosition().y + Object().LocalPosition().y;
  return {place.x, place.y + group_y - LIST_TOP_OFFSET};
}

void StageSelectScrollListScript::OnNewQuestionAppear() {
  m_NewQuestionAppearButton->SetActive(false);
  // The routine begins with the front of the queue, so there has to be one.
  if (!m_AppearList.empty()) StartRoutine(ExecNewStageOpenAnimation());
}

Routine StageSelectScrollListScript::ExecNewStageOpenAnimation() {
  const InputLock lock;
  // Not waited for, so the first icon can appear while the list is still moving.
  co_await SearchScrollIndex(m_AppearList.front().page, ICON_APPEAR_ANIM_TIME, /*wait=*/false);
  co_await IconAppearAnimation();
}

Routine StageSelectScrollListScript::IconAppearAnimation() {
  co_await NextFrame();
  // The queue must not change while this loop is suspended; both callers hold an input lock
  // meanwhile.
  for (const Appearance entry : m_AppearList) {
    entry.animator->Play(entry.page < 0 ? "cb@appear" : "icon@appear");
    co_await NextFrame();
    co_await Seconds(ICON_APPEAR_INTERVAL);
    // Reported page by page, so a run that is cut short has reported only the pages it reached.
    if (entry.page >= 0) GameData::NewStageAnimationEnd(StageAt(entry.page).FlagIndex());
    co_await SearchScrollIndex(entry.page, ICON_APPEAR_ANIM_TIME, /*wait=*/false);
  }
}

Routine StageSelectScrollListScript::SearchScrollIndex(int page, float seconds, bool wait) {
  const bool has_craft = GameData::IsShowCraftButton();
  const int first = has_craft ? FIRST_GROUP_ITEM_NUM : NEXT_GROUP_ITEM_NUM;
  const int rows_before = has_craft ? 2 : 1;  // of the first group
  // With the craft button, page 5 is in row 0, page 6 gives 2 + 0 / 5 = 2 and page 13 gives 2 + 7
  // / 5 = 3. Without it, page 7 gives 1 + 2 / 5 = 1. A page of -1 lands in row 0.
  const int row = page < first ? 0 : rows_before + (page - first) / NEXT_GROUP_ITEM_NUM;
  return SetCenterItem(row, seconds, wait);
}

Routine StageSelectScrollListScript::SetCenterItem(int index, float seconds, bool wait) {
  const float view = UiPlace::Of(*Object().Parent()).rect.Size().y;
  const float content = UiPlace::Of(Object()).rect.Size().y;
  // There is nothing to scroll, and the divisor below would not be above zero.
  if (content <= view) co_return;

  const float middle = (index + 0.5f) / m_Groups.size();
  // Position 1 is the top. For a view of 500 on a content of 1000, a middle of 0.5 gives 1 - 0.25
  // / 0.5 = 0.5, while a middle of 0.1 gives 1.3, which is clamped to 1 because the list can't go
  // past its top.
  const float target = Clamp01(1 - (middle - view / 2 / content) / (1 - view / content));
  const float distance = std::abs(m_ScrollRect->NormalizedPosition().y - target);
  Debug::Log(fmt::format("SetCenterItem : {}", distance));
  if (distance <= SMALLEST_SCROLL) co_return;
  // Two ScrollTo routines would both write the position, so the earlier one is stopped first.
  m_Scrolling.Stop();
  m_Scrolling = StartRoutine(ScrollTo(target, seconds));
  if (wait) co_await m_Scrolling;
}

Routine StageSelectScrollListScript::ScrollTo(float target, float seconds) {
  const Vec2 start = m_ScrollRect->NormalizedPosition();
  // Starts one step in, so the list moves at once. A time of one step or less skips the loop and
  // jumps to the target.
  for (float elapsed = Time::DELTA; elapsed < seconds; elapsed += Time::DELTA) {
    m_ScrollRect->SetNormalizedPosition({start.x, Lerp(start.y, target, elapsed / seconds)});
    co_await NextFrame();
  }
  // The loop ends short of the target, so the last step sets it exactly.
  m_ScrollRect->SetNormalizedPosition({start.x, target});
}
