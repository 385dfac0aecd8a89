/*
 * Shows one stage in three groups of widgets, each filling itself from the same shared CraftInfo.
 * Init takes the selection, draws what is already known and asks for fresh details; when they
 * arrive, UpdateData draws all three groups again. A like or a change of following ends in Reload,
 * so that the new state comes from the service. Adding to the mylist works the other way round:
 * the local list changes first and is put back if the service fails.
 */
#include "userstage/screens/dialog_craft_data_detail.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <numeric>

#include "bridges/sns_manager.h"
#include "engine/scene/fields.h"
#include "framework/settings.h"
#include "progress/icloud.h"
#include "userstage/screens/craft_utility.h"
#include "userstage/screens/dialogs.h"
#include "userstage/screens/fade_manager.h"
#include "userstage/screens/sns_post_layer.h"
#include "userstage/service/craft_data_manager.h"
#include "userstage/service/scene_straide_data.h"

namespace jp::co::vesko::physics::craft {
namespace {

constexpr char PENDING_COMMENT[] =
    "この問題は準備中の問題です。\nしばらくお待ちください。\n"
    "マイリストにご登録いただければ「公開」後すぐにプレイが可能です。";
constexpr char DELETED_COMMENT[] = "この問題は削除されました。";
// Stands for the numbers of a pending stage on the information page. The review page shows 0
// instead.
constexpr char NO_COUNT[] = "------";

constexpr char MAIL_SUBJECT[] = "[Zindo]Craftの不具合報告";
constexpr char MAIL_BODY[] =
    "お問い合わせ内容:\n\n\n\n以下はそのまま送信してください\nUUID:{}\nApp "
    "Version:{}\nPlatform:{}\n"
    "OS:{}\nOS Version:{}\nDevice Name:{}\nTitle:{}\nCraft ID:{}";

bool IsPending(const CraftInfo& stage) {
  return stage->ReleaseStateCurrent() == CraftDataInfo::PENDING_REVIEW;
}

bool IsDeleted(const CraftInfo& stage) {
  return stage->ReleaseStateCurrent() == CraftDataInfo::DELETED;
}

// Decides over liking, voting, sharing and the large picture. The mylist button asks IsDeleted
// alone.
bool IsAvailable(const CraftInfo& stage) { return !IsPending(stage) && !IsDeleted(stage); }

float StarsOf(const CraftInfo& stage) { return IsPending(stage) ? 0 : stage->StarAggregated; }

}  // namespace

void DialogCraftDataDetail::Header::Describe(Fields<Header>& fields) {
  fields("title", &Header::title);
  fields("creator", &Header::creator);
  fields("tag", &Header::tag);
  fields("difficulty", &Header::difficulty);
  fields("thumbnail", &Header::thumbnail);
  fields("play", &Header::play);
  fields("mylist", &Header::mylist);
  fields("like", &Header::like);
  fields("followOn", &Header::follow_on);
  fields("followOff", &Header::follow_off);
}

// Runs again after each successful reload, so it sets both outcomes of every state, never just the
// one that differs from the template.
void DialogCraftDataDetail::Header::Show(const CraftInfo& stage) const {
  follow_on->SetActive(stage->FollowFlag);
  follow_off->SetActive(!stage->FollowFlag);
  title->SetText(stage->CraftTitle());
  creator->SetText(stage->CraftUserName);
  tag->SetText(stage->GetTagName());
  difficulty->SetLevel(StarsOf(stage));
  thumbnail->Show(stage);
  // A pending stage can be added, as PENDING_COMMENT tells the player; a deleted one, or one
  // already in the list, cannot.
  mylist->SetInteractable(!IsDeleted(stage) && !CraftDataManager::ContainsMylist(stage->CraftID));
  like->SetInteractable(IsAvailable(stage) && !stage->ThumbsUpFlag);
}

void DialogCraftDataDetail::Information::Describe(Fields<Information>& fields) {
  fields("comment", &Information::comment);
  fields("commentGloss", &Information::comment_gloss);
  fields("id", &Information::id);
  fields("date", &Information::date);
  fields("creator", &Information::creator);
  fields("tag", &Information::tag);
  fields("version", &Information::version);
  fields("mylistCount", &Information::mylist_count);
  fields("playCount", &Information::play_count);
  fields("clearRate", &Information::clear_rate);
  fields("likeCount", &Information::like_count);
  fields("difficulty", &Information::difficulty);
  fields("thumbnail", &Information::thumbnail);
  fields("share", &Information::share);
}

void DialogCraftDataDetail::Information::Show(const CraftInfo& stage) const {
  comment->SetText(IsPending(stage)   ? PENDING_COMMENT
                   : IsDeleted(stage) ? DELETED_COMMENT
                                      : stage->Description);
  // The gloss belongs to the two fixed texts and is hidden when the stage's own description is
  // shown.
  comment_gloss->SetActive(!IsAvailable(stage));
  id->SetText(fmt::format("No. {}", stage->CraftID));
  // Zero-filled, as in 2020/01/05 09:03:07.
  date->SetText(
      fmt::format("{:%Y/%m/%d %H:%M:%S}", DateTimeExtention::UnixTimeToDateTime(stage->CreatedAt)));
  creator->SetText(stage->CraftUserName);
  tag->SetText(stage->GetTagName() + "シリーズ");
  version->SetText(stage->CraftAppVersion);

  // Replaces the whole text, so a pending stage's clear rate has no percent sign after the dashes.
  const auto count = [&](std::string text) { return IsPending(stage) ? NO_COUNT : text; };
  mylist_count->SetText(count(FormatNumber(stage->MylistCount)));
  play_count->SetText(count(FormatNumber(stage->PlayedCount)));
  clear_rate->SetText(count(FormatNumber(stage->GetClearRate(), 2) + "%"));
  like_count->SetText(count(FormatNumber(stage->ThumbsupCount)));
  difficulty->SetLevel(StarsOf(stage));

  // Asked for before the view is filled, and not at all for a pending or deleted stage.
  // ClosedProcess releases the picture again.
  if (IsAvailable(stage)) stage->GetThumbnailLarge();
  thumbnail->Show(stage);
  share->SetInteractable(IsAvailable(stage));
}

void DialogCraftDataDetail::Review::Describe(Fields<Review>& fields) {
  fields("likeCount", &Review::like_count);
  fields("voteSum", &Review::vote_sum);
  fields("votes", &Review::votes);
  fields("buttons", &Review::buttons);
}

void DialogCraftDataDetail::Review::Show(const CraftInfo& stage) const {
  const std::vector<int>& counts = stage->StarCountList;
  // The start value 0.0 makes the sum a double, so the division below keeps its fraction.
  const double total = IsPending(stage) ? 0 : std::accumulate(counts.begin(), counts.end(), 0.0);
  like_count->SetText(FormatNumber(IsPending(stage) ? 0 : stage->ThumbsupCount) + " 件");
  vote_sum->SetText("評価件数 " + FormatNumber(total) + " 件");
  for (std::size_t level = 0; level < votes.size(); ++level) {
    // Each bar is its level's share of all votes: counts of 1, 3, 0, 4 and 2 make a total of 10
    // and bars of 0.1, 0.3, 0, 0.4 and 0.2. Without votes the bars are 0 and nothing is divided.
    // With votes, the list needs an entry for each bar, or at() throws.
    votes[level]->SetValue(total > 0 ? static_cast<float>(counts.at(level) / total) : 0);
  }
  for (const auto button : buttons) button->SetInteractable(IsAvailable(stage));
}

void DialogCraftDataDetail::Describe(Fields<DialogCraftDataDetail>& fields) {
  using Detail = DialogCraftDataDetail;
  fields.Base<DialogBase>();
  fields("header", &Detail::m_Header);
  fields("information", &Detail::m_Information);
  fields("review", &Detail::m_Review);
  fields("menuToggles", &Detail::m_MenuToggles);
  fields("pages", &Detail::m_Pages);
  fields.Message("OnPressPlay", &Detail::OnPressPlay);
  fields.Message("OnPressMylist", &Detail::OnPressMylist);
  fields.Message("OnPressLike", &Detail::OnPressLike);
  fields.Message("OnPressFollowRegister", &Detail::OnPressFollowRegister);
  fields.Message("OnPressFollowDelete", &Detail::OnPressFollowDelete);
  fields.Message("OnPressDifficultyVote", &Detail::OnPressDifficultyVote);
  fields.Message("OnPressReport", &Detail::OnPressReport);
  fields.Message("OnPressMail", &Detail::OnPressMail);
  fields.Message("OnPressShare", &Detail::OnPressShare);
}

// The flag is kept as well as applied, because Reopening has to pass it on to the next dialog.
void DialogCraftDataDetail::SetFromPhysicsScene(bool from_physics_scene) {
  m_IsFromPyhsicsScene = from_physics_scene;
  m_Header.play->Object().SetActive(!from_physics_scene);
}

void DialogCraftDataDetail::Init() {
  // Taken once: a selection made later does not change the stage that this dialog shows and acts
  // on.
  m_CraftDataInfo = SceneStraideData::Current().SelectCraftDataInfo;
  for (const auto tab : m_MenuToggles) {
    tab->OnChange.Add({this, &DialogCraftDataDetail::OnToggleChange});
  }
  // Draws the known values first, so that the dialog is filled while the request is under way and
  // stays so if it fails.
  UpdateData();
  Reload();
}

// Ignores which tab reported and reads them all. When one tab goes off and another on, the last of
// the two calls leaves the right page showing, in whichever order they come. Each page needs a tab
// at its own index.
void DialogCraftDataDetail::OnToggleChange(bool /*on*/) {
  for (std::size_t page = 0; page < m_Pages.size(); ++page) {
    m_Pages[page]->SetActive(m_MenuToggles.at(page)->IsOn());
  }
}

// The stage's object is shared and can outlive the dialog, as can the share picture, so both
// pictures are let go here.
void DialogCraftDataDetail::ClosedProcess() {
  m_CraftDataInfo->ReleaseThumbnailLarge();
  SNSQuestionShareImageSelector::SetImage({});
}

void DialogCraftDataDetail::UpdateData() {
  m_Header.Show(m_CraftDataInfo);
  m_Information.Show(m_CraftDataInfo);
  m_Review.Show(m_CraftDataInfo);
}

// A failed request leaves the shown values as they are.
void DialogCraftDataDetail::Reload() {
  const auto on_answer = [this](bool success) {
    if (success) UpdateData();
  };
  m_CraftDataInfo->LoadDetailData({this, on_answer});
}

// Makes an action that opens this dialog again on the same tab: with the third one on, page is 2.
// It copies the page and the flag and does not hold the dialog, so it can run after this one has
// closed.
Action<> DialogCraftDataDetail::Reopening() const {
  const auto shown = std::ranges::find_if(m_MenuToggles, [](auto tab) { return tab->IsOn(); });
  const int page = static_cast<int>(shown - m_MenuToggles.begin());
  return [page, from_physics_scene = m_IsFromPyhsicsScene] {
    DialogManager::StartDialogCraftDataDetail(page, from_physics_scene);
  };
}

void DialogCraftDataDetail::OnPressPlay() {
  const auto play = [this] {
    // Runs before the fade begins, and not at all if the stage's document could not be had.
    m_PlayBeforeProcess();
    SceneStraideData::Current().IsShowingDetailDialog = true;
    FadeManager::FadeToScene(CraftUtility::PHYSICS_SCENE);
  };
  // On refusal the stage's details have just been fetched again, so UpdateData shows its new
  // state, such as a deletion.
  CraftUtility::FetchForPlay(m_CraftDataInfo, {this, play},
                             {this, &DialogCraftDataDetail::UpdateData});
}

void DialogCraftDataDetail::OnPressMylist() {
  // False means that nothing was added, so there is nothing to register or to take back.
  if (!CraftDataManager::AddMylist(m_CraftDataInfo)) return;
  m_Header.mylist->SetInteractable(false);
  const int id = m_CraftDataInfo->CraftID;
  // Holds the number and the button, not the dialog, so that a failure is undone even after the
  // dialog has closed; the button is therefore tested before use.
  CraftConnectManager::Instance()->RegisterMylist(id, [id, button = m_Header.mylist](bool success) {
    if (!success) {
      CraftDataManager::RemoveMylist(id);
      // Writes the list without the entry, so that the removal is saved too.
      CraftDataManager::SaveMylist();
      if (button) button->SetInteractable(true);
    }
    // Comes after the undoing, so the upload follows the list's final state in both cases.
    iCloudDataManager::iCloudDataUpload();
    if (success) ShowNotice("マイリストに登録しました。");
  });
}

// Nothing changes until the service has agreed, so a failure needs no undoing and leaves the
// button usable.
void DialogCraftDataDetail::OnPressLike() {
  const auto on_answer = [this](bool success) {
    if (!success) return;
    // Kept on the shared stage, where Header::Show finds it and leaves the button off when the
    // dialog is opened again.
    m_CraftDataInfo->ThumbsUpFlag = true;
    m_Header.like->SetInteractable(false);
    ShowNotice("いいねしました。");
    Reload();  // for the count with this one in it
  };
  CraftConnectManager::Instance()->SendThumbsup(m_CraftDataInfo->CraftID, {this, on_answer});
}

// Following concerns the stage's author, hence CraftUserID and not CraftID.
void DialogCraftDataDetail::OnPressFollowRegister() {
  CraftConnectManager::Instance()->UserFollowRegister(
      m_CraftDataInfo->CraftUserID, {this, &DialogCraftDataDetail::OnFollowChanged});
}

void DialogCraftDataDetail::OnPressFollowDelete() {
  CraftConnectManager::Instance()->UserFollowDelete(
      m_CraftDataInfo->CraftUserID, {this, &DialogCraftDataDetail::OnFollowChanged});
}

// The two follow buttons swap when the reloaded details are drawn, not at the press.
void DialogCraftDataDetail::OnFollowChanged(bool success) {
  if (success) Reload();
}

void DialogCraftDataDetail::OnPressMail() {
  const Json header = webapi::WebApiCommonHeader();
  const auto value = [&](std::string_view key) { return header[key].AsString(); };
  // The eight values fill the placeholders of MAIL_BODY by position, so the text and this list
  // have to change together. Without a UUID that line stays empty.
  const std::string body = fmt::format(
      MAIL_BODY, webapi::ZindoCraftWebApiPreference::UUID().value_or(""), value("app_version"),
      value("platform_name"), value("os_name"), value("os_version"), value("device_name"),
      m_CraftDataInfo->CraftTitle(), m_CraftDataInfo->CraftID);
  SNSManager::SendFeedback(MAIL_SUBJECT, Settings::Current().support_mail_address, body);
}

void DialogCraftDataDetail::OnPressShare() {
  // The selector gets its picture before the layer opens. It keeps it until the dialog closes.
  SNSQuestionShareImageSelector::SetImage(m_CraftDataInfo->ThumbnailLargeData.Decode());
  SNSPostLayer::Named(SNSPostLayer::STAGE)->Open();
}

}  // namespace jp::co::vesko::physics::craft
