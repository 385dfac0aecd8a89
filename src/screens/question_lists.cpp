/*
 * Builds the two kinds of page in the question selection: an open page with its grid of buttons,
 * and a locked page with its key and a hint on how to open it. CreateItem fills a page from the
 * stage composition and the stored flags, while pictures, thumbnails and counts are set and
 * dropped by separate calls. Both kinds share a notice that is driven by NewQuestionAppear in the
 * game data. Showing it locks scrolling, and dismissing it clears the kind, frees scrolling and
 * leads on to a fade or the next new page.
 */
#include "screens/question_lists.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/input_lock.h"
#include "framework/layer_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/hooks.h"
#include "progress/system_assets.h"
#include "screens/question_items.h"
#include "screens/question_select_layer_script.h"
#include "screens/select_screen_parts.h"
#include "screens/stageselect_resource.h"

namespace {

using GameData::MENU_ITEM_LATER;

// The grid.
constexpr Vec2 DEFAULT_POS{-322, 162};
// The negative y makes later rows go down.
constexpr Vec2 DIFF_ITEM{161.5f, -114.5f};
constexpr int ROW_MAX = 5;

// Indexed by the number of open buttons less one, so the arrow stands at the last of them.
constexpr float TUTORIAL_ARROW_X[] = {-320, -160, 0, 160};
constexpr float FADE_SPEED = 1.5f;  // alpha a second
constexpr float KEY_GONE_Y = -10;   // units

bool IsUnlocked(const StageInformation& stage, int slot) {
  return GameData::CheckFlag(stage.FlagIndex(), slot, /*clear=*/false);
}

// The slot of the page that leads to its event's screen, or -1. On a linked page it is a slot
// like any other.
int EventSlotOf(const StageComposition::Data& page) {
  const int stage_uid = page.stage->stageUID;
  const auto event = page.hasEventPage ? FindEventOfPage(stage_uid) : std::nullopt;
  return event && event->stage_uid == stage_uid ? event->serial_menu_index : -1;
}

// The event's slot counts as cleared from the moment its page opens, but it shows as cleared only
// once the question there has been.
bool ShowsCleared(const StageInformation& stage, int slot, int event_slot) {
  if (!GameData::CheckFlag(stage.FlagIndex(), slot, /*clear=*/true)) return false;
  if (slot != event_slot) return true;
  // The clear records are keyed from 0, so question UID 7 is looked for as 6.
  const int question = static_cast<int>(stage.questions[slot].questionUID) - 1;
  return std::ranges::any_of(GameData::State().m_ClearDocs,
                             [question](const auto& record) { return record.first == question; });
}

Asset<Sprite> SpriteOf(const GameAssetPtr& asset) { return asset ? asset->Get<Sprite>() : nullptr; }

void ShowCover(UiGroup& cover, bool shown) {
  // FadeOutCover leaves a cover at alpha 0, so without this reset it would come back invisible.
  cover.SetAlpha(1);
  cover.Object().SetActive(shown);
}

// A development log gets `frame_log`, if any, at every frame of it.
Routine Fade(Ref<UiGroup> group, float from, float to, std::string_view frame_log = {}) {
  // At 1.5 a second, a fade from 0 to 1 takes about two thirds of a second. The text behind
  // frame_log must outlive the routine, as a literal does, because the view is read again on later
  // frames.
  for (float done = 0; done < 1; done += FADE_SPEED * Time::DELTA) {
    group->SetAlpha(Lerp(from, to, done));
    if (!frame_log.empty()) Debug::Log(frame_log);
    co_await NextFrame();
  }
  // The loop stops short of the end value, so it is set exactly here.
  group->SetAlpha(to);
}

}  // namespace

void QuestionListBase::Describe(Fields<QuestionListBase>& fields) {
  fields("notice", &QuestionListBase::m_NewQuestionAppearObject);
  fields("noticeText", &QuestionListBase::m_NoticeText);
  fields("newPage", &QuestionListBase::m_NewPage);
  fields.Message("OnClickNewQuestionAppear", &QuestionListBase::OnClickNewQuestionAppear);
}

void QuestionListBase::OnClickNewQuestionAppear() {
  DismissNotice();
  ScrollToNextNewPage();
}

// The screen is found through the parents, so a list must already hang under it when this is
// called.
QuestionSelectLayerScript& QuestionListBase::OwnScreen() const {
  return *Object().GetComponentInParent<QuestionSelectLayerScript>();
}

void QuestionListBase::ShowNotice(const Phrase& text) {
  m_NoticeText->SetText(text.Text());
  m_NewQuestionAppearObject->SetActive(true);
  // Scrolling stays locked until DismissNotice, so the player has to answer the notice first.
  GameData::State().IsScrollLock = true;
}

int QuestionListBase::DismissNotice() {
  HideNotice();
  GameData::State().IsScrollLock = false;
  // Returns the kind that was showing and resets it in one step. Callers must use the result, as
  // the stored value is gone afterwards.
  return std::exchange(GameData::State().NewQuestionAppear, GameData::NOTICE_NONE);
}

void QuestionListBase::ScrollToNextNewPage() const {
  GameData::Store& store = GameData::State();
  // With several new pages waiting, each call takes one from the front and leaves the rest for
  // later notices. An empty list scrolls nowhere.
  if (store.NewAppearPageList.empty()) return;
  store.NewAppearPage = store.NewAppearPageList.front();
  store.NewAppearPageList.erase(store.NewAppearPageList.begin());
  OwnScreen().SetScrollTarget(store.NewAppearPage);
}

void QuestionUnlockListScript::Describe(Fields<QuestionUnlockListScript>& fields) {
  fields.Base<QuestionListBase>();
  fields("grid", &QuestionUnlockListScript::m_Grid);
  fields("clipBG", &QuestionUnlockListScript::m_ClipBG);
  fields("progress", &QuestionUnlockListScript::m_Progress);
  fields("latterCover", &QuestionUnlockListScript::m_LatterTextBG);
  fields("latterText", &QuestionUnlockListScript::m_LatterText);
  fields("blackCover", &QuestionUnlockListScript::m_PrevBlackBG);
  fields("latterHint", &QuestionUnlockListScript::m_LatterHint);
  fields("newQuestions", &QuestionUnlockListScript::m_NewQuestions);
  fields("tutorialEnd", &QuestionUnlockListScript::m_TutorialEnd);
  fields("eventBadge", &QuestionUnlockListScript::m_EventBadge);
}

// CreateButtons dereferences these three, so they have to be loaded before the first CreateItem.
void QuestionUnlockListScript::OnCreate() {
  m_ClearItem.emplace(SystemAssetsEnum::UI::QuestionSelect_ListItem_Clear);
  m_NotClearItem.emplace(SystemAssetsEnum::UI::QuestionSelect_ListItem_NotClear);
  m_TutorialMask.emplace(SystemAssetsEnum::UI::QuestionSelect_ListItem_TutorialMask);
}

void QuestionUnlockListScript::CreateItem(const StageComposition::Data& page, int page_index,
                                          bool shows_notices) {
  const int buttons = CreateButtons(*page.stage, page_index, EventSlotOf(page));
  // With two open buttons the arrow goes to x -160, next to the second tile at -160.5. With none,
  // or more than four, it is left as it was.
  if (GameData::State().IsTutorial && buttons >= 1 && buttons <= std::ssize(TUTORIAL_ARROW_X)) {
    OwnScreen().SetTutorialArrow(true, {TUTORIAL_ARROW_X[buttons - 1], 0});
  }
  m_Progress->Show(*page.stage);
  // In the tutorial a closed latter ten has no cover, and the page shows no notice.
  if (!UpdateLatterCover(page, buttons)) return;
  if (shows_notices) {
    UpdateNotice();
  } else {
    HideNotice();
  }
  // The view mode is applied last because the tiles have just been made anew and do not know it
  // yet.
  ViewChange(GameData::State().IsViewModeOn);
}

// Returns how many there are.
int QuestionUnlockListScript::CreateButtons(const StageInformation& stage, int page_index,
                                            int event_slot) {
  for (const Ref<SceneObject> old : m_Grid->Children()) {
    // Hidden first, so that an old tile cannot show among the new ones even if its destruction
    // takes effect later.
    old->SetActive(false);
    old->Destroy();
  }
  // One entry for each slot, null while the slot is locked. The methods that walk this list test
  // for null and rely on its order matching the questions.
  m_ScriptList.assign(stage.questions.size(), nullptr);

  int buttons = 0;
  for (int slot = 0; slot < std::ssize(stage.questions); ++slot) {
    const bool is_unlocked = IsUnlocked(stage, slot);
    const bool is_cleared = ShowsCleared(stage, slot, event_slot);
    const HeldAsset& open_look = is_cleared ? *m_ClearItem : *m_NotClearItem;
    // A locked slot gets the mask whatever its cleared state, and keeps its place in the grid.
    const Ref<SceneObject> tile =
        (is_unlocked ? open_look : *m_TutorialMask).Instantiate({.parent = m_Grid});
    // Slot 7 is column 2 of row 1: x is -322 + 2 * 161.5 = 1, and y is 162 - 114.5 = 47.5.
    tile->SetLocalPosition(DEFAULT_POS + DIFF_ITEM * Vec2(slot % ROW_MAX, slot / ROW_MAX));
    if (!is_unlocked) continue;
    if (slot == event_slot && m_EventBadge) Instantiate(m_EventBadge, {.parent = tile});

    const auto item = m_ScriptList[slot] = tile->GetComponent<QuestionItemBaseScript>();
    item->Show(stage.questions[slot], stage.color);
    // The click handler gets the page and slot as text, such as "3,7" for slot 7 of page 3.
    item->QuestionButton().ButtonArgs = fmt::format("{},{}", page_index, slot);
    item->QuestionButton().ClickEvent = {&OwnScreen(), &QuestionSelectLayerScript::OnClick};
    ++buttons;
  }
  return buttons;
}

// Returns false in one case, a closed latter part during the tutorial, which makes CreateItem stop
// there.
bool QuestionUnlockListScript::UpdateLatterCover(const StageComposition::Data& page, int buttons) {
  const StageInformation& stage = *page.stage;
  // Closed means that the first part is fully open and the slot right after it is not. A page with
  // fewer open buttons gets no cover.
  const bool is_closed = buttons >= MENU_ITEM_LATER && !IsUnlocked(stage, MENU_ITEM_LATER);
  const bool is_covered = is_closed && !GameData::State().IsTutorial;
  ShowCover(*m_LatterTextBG, is_covered);
  m_LatterText->Object().SetActive(is_covered);
  if (is_covered) {
    // If nextOpenQCount is 8 and 5 of the first slots are cleared, the hint asks for 3 more. At 0
    // or below the text is left blank, though the cover stays.
    const int missing =
        page.unlockCondition.nextOpenQCount - CountClearedSlots(stage, 0, MENU_ITEM_LATER);
    m_LatterText->SetText(missing > 0 ? m_LatterHint.With({{"{count}", std::to_string(missing)}})
                                      : "");
  }
  return !is_closed || is_covered;
}

void QuestionUnlockListScript::UpdateNotice() {
  switch (GameData::State().NewQuestionAppear) {
    case GameData::NOTICE_LATTER_TEN:
      // UpdateLatterCover has hidden this cover if the latter ten are already open. It is put back
      // without its hint, so that dismissing the notice can fade it away and reveal them.
      ShowCover(*m_LatterTextBG, true);
      m_LatterText->Object().SetActive(false);
      ShowNotice(m_NewQuestions);
      break;
    case GameData::NOTICE_FIRST_TEN:
      ShowCover(*m_PrevBlackBG, true);
      ShowNotice(m_NewQuestions);
      break;
    default:
      CheckNextUnlock();
  }
}

void QuestionUnlockListScript::CheckNextUnlock() {
  // Reached for the remaining kinds, so a page without news stops here.
  if (GameData::State().NewQuestionAppear != GameData::NOTICE_NEW_PAGE) return;
  // The end of the tutorial uses the same notice kind as a new page, and this flag tells them
  // apart.
  if (GameData::State().TutorialClear) {
    ShowNotice(m_TutorialEnd);
    OwnScreen().SetHeaderMaskBG(true);  // the way on is through the notice alone
  } else {
    ShowNewPageNotice();
  }
}

void QuestionUnlockListScript::OnClickNewQuestionAppear() {
  OwnScreen().SetHeaderMaskBG(false);
  // The kind has to be taken here, since dismissing resets it and the branches below still need
  // it.
  const int kind = DismissNotice();
  // Tested before the kind, because the tutorial's end replaces the scroll to a new page. Clearing
  // the flag makes it happen once.
  if (std::exchange(GameData::State().TutorialClear, false)) {
    LayerManagerScript::Instance()->ChangeStageSelectEndTutorial();
  } else if (kind == GameData::NOTICE_LATTER_TEN) {
    StartRoutine(FadeOutCover(m_LatterTextBG));
  } else if (kind == GameData::NOTICE_FIRST_TEN) {
    StartRoutine(FadeOutCover(m_PrevBlackBG));
  } else {
    ScrollToNextNewPage();
  }
}

Routine QuestionUnlockListScript::FadeOutCover(Ref<UiGroup> cover) {
  // The lock lives in the coroutine's frame, so it lasts through the fade and is released when the
  // routine ends.
  const InputLock lock;
  co_await Fade(cover, 1, 0);
  // Alpha 0 alone would leave the cover active on top of the buttons.
  cover->Object().SetActive(false);
}

void QuestionUnlockListScript::HideMenuItem() {
  Debug::Log("!!!!! HideMenuItem ");
  // The tiles stay in place at alpha 0, and ShowMenuItemAnimation brings the whole group back.
  GetComponent<UiGroup>()->SetAlpha(0);
}

Routine QuestionUnlockListScript::ShowMenuItemAnimation() {
  return Fade(GetComponent<UiGroup>(), 0, 1, "StartMenuItemAnimation");
}

void QuestionUnlockListScript::SetBG(const StageselectResource* resource) {
  // Without a resource both pictures become null, and ViewChange then shows an empty background.
  m_Picture = resource ? SpriteOf(resource->defaultViewBG) : nullptr;
  m_PictureMask = resource ? SpriteOf(resource->maskForDefaultViewBG) : nullptr;
  ViewChange(GameData::State().IsViewModeOn);
}

void QuestionUnlockListScript::SetThumbnails(const StageselectResource& resource) {
  for (std::size_t slot = 0; slot < m_ScriptList.size(); ++slot) {
    if (m_ScriptList[slot])
      m_ScriptList[slot]->SetThumbnail(SpriteOf(resource.thumbnails.at(slot)));
  }
}

void QuestionUnlockListScript::UpdateClearText(const StageComposition::Data& page) {
  // The counts are not filled in on a page that has an event.
  if (page.hasEventPage) return;
  for (const Ref<QuestionItemBaseScript> item : m_ScriptList) {
    if (item) item->ShowCounts();
  }
}

// Drops the sprites and hides the counts but keeps the buttons, so SetThumbnails and
// UpdateClearText can fill the same tiles again.
void QuestionUnlockListScript::DisposeThumbnail() {
  for (const Ref<QuestionItemBaseScript> item : m_ScriptList) {
    if (!item) continue;
    item->SetThumbnail(nullptr);
    item->HideCounts();
  }
}

void QuestionUnlockListScript::ViewChange(bool is_on) {
  for (const Ref<QuestionItemBaseScript> item : m_ScriptList) {
    if (item) item->ChangeViewMode(is_on);
  }
  // The masked picture is for the normal mode. View mode, or a resource without a mask, uses the
  // plain one.
  ShowPicture(*m_ClipBG, m_PictureMask && !is_on ? m_PictureMask : m_Picture);
}

void QuestionLockListScript::Describe(Fields<QuestionLockListScript>& fields) {
  fields.Base<QuestionListBase>();
  fields("key", &QuestionLockListScript::m_LockKeyIcon);
  fields("secret", &QuestionLockListScript::m_Secret);
  fields("caption", &QuestionLockListScript::m_Caption);
  fields("hint", &QuestionLockListScript::m_Hint);
  fields("byClears", &QuestionLockListScript::m_ByClears);
  fields("byShares", &QuestionLockListScript::m_ByShares);
  fields("byProgress", &QuestionLockListScript::m_ByProgress);
  fields("byEvent", &QuestionLockListScript::m_ByEvent);
}

void QuestionLockListScript::CreateItem(const StageComposition::Data& page, bool is_center) {
  // The key stands for pages opened by progress. A page with an extra unlock condition shows the
  // secret sign instead, and KeyBreakAnimation then ends at once.
  const bool has_key = !page.unlockCondition.extUnlockCondition;
  m_Secret->SetActive(!has_key);
  m_LockKeyIcon->Object().SetActive(has_key);
  m_LockKeyIcon->SetSprite(UtilityManagerScript::SystemSprites()->Find(
      page.stage->IsLockYearImageGold ? "questionselect_gold_lock.png" : "stageselect_Lock.png"));
  m_Hint->SetText(HowToOpen(page));
  // A page that has been earned, and only waits for its opening, needs no explanation.
  m_Caption->SetActive(!IsUnlocked(*page.stage, 0));

  // Only the page in the centre may carry the notice, so a neighbour cannot lock scrolling.
  if (!is_center) {
    HideNotice();
  } else if (GameData::State().NewQuestionAppear == GameData::NOTICE_NEW_PAGE) {
    ShowNewPageNotice();
  }
}

std::string QuestionLockListScript::HowToOpen(const StageComposition::Data& page) const {
  // The order matters: a condition on posts wins over the event, and the event over the clears
  // asked by another page.
  if (page.unlockCondition.Has(ExtUnlockCondition::Condition::SNS_5Posts)) {
    return m_ByShares.With({{"{count}", std::to_string(GameData::SNS_UNLOCK_CHECK_NUM)}});
  }
  // Whatever the player clears, it waits for the event.
  if (page.hasEventPage && !PageEvent::IsAvailable(EventStateOfPage(page.stage->stageUID))) {
    return m_ByEvent.Text();
  }
  for (const StageComposition::Data& other : GameData::Composition()->stageList) {
    const auto& condition = other.unlockCondition;
    // Looks for the page that opens this one, skipping those that ask for no clears or lead
    // elsewhere. The first match gives the hint.
    if (condition.nextOpenStageCount <= 0 ||
        std::ranges::count(condition.nextStages, page.stage) == 0)
      continue;
    const std::vector<QuestionInformation>& questions = other.stage->questions;
    // The hint names the other page's questions from the latter part to its last, with the number
    // to clear among them. The lookup throws if that page has no latter part.
    return m_ByClears.With(
        {{"{count}", std::to_string(condition.nextOpenStageCount)},
         {"{first}", std::to_string(questions.at(MENU_ITEM_LATER).displayedQuestionId)},
         {"{last}", std::to_string(questions.back().displayedQuestionId)},
         {"{page}", other.stage->GetStageNameBySystemLanguage()}});
  }
  // No page in the list leads here by clears, so the general hint is all there is to say.
  return m_ByProgress.Text();
}

Routine QuestionLockListScript::KeyBreakAnimation() {
  SceneObject& key = m_LockKeyIcon->Object();
  if (!key.IsActiveSelf()) co_return;

  // Degrees and units a frame.
  const float spin = Random::Range(0.8f, 2.0f);
  Vec2 drift;
  // The range leans to the right, and this sideways drift stays the same for the whole fall.
  drift.x = Random::Range(-0.1f, 0.2f);
  drift.y = Random::Range(0.0f, 0.5f);
  while (key.LocalPosition().y >= KEY_GONE_Y * GameData::PIXCEL_TO_UNIT) {
    // Gravity: an upward start of 0.3 shrinks by DELTA each frame, so the key rises a little,
    // turns after about 0.3 / DELTA frames and then falls ever faster until it passes the limit.
    drift.y -= Time::DELTA;
    key.SetLocalPosition(key.LocalPosition() + Vec3(drift * GameData::PIXCEL_TO_UNIT));
    key.SetLocalAngle(key.LocalAngle() + spin);
    Debug::Log("StartKeyBreakAnimation");
    co_await NextFrame();
  }
}
