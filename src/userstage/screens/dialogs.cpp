/*
 * Fills in the small dialogs and passes on what the player chooses in them. Init reads shared
 * state, such as the selected stage or the current sort order, before the opener's set-up runs.
 * Button messages then either answer the opener through DialogQuestion::Answer or send a request
 * to the service, whose reply closes the dialog or leads to a notice. Notices open on the layer in
 * front, so the dialog that raised one can stay open behind it.
 */
#include "userstage/screens/dialogs.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "userstage/screens/ranking_search_option.h"
#include "userstage/service/craft_data_manager.h"
#include "userstage/service/scene_straide_data.h"

namespace jp::co::vesko::physics::craft {
namespace {

CraftInfo SelectedStage() { return SceneStraideData::Current().SelectCraftDataInfo; }

// For places that have no second label for a gloss.
std::string WithGloss(const std::string& text) {
  // A text without a gloss comes back unchanged, with no separator.
  const std::string gloss = EnglishGloss::Of(text);
  return gloss.empty() ? text : text + " / " + gloss;
}

}  // namespace

// Without on_close it still gets its one button, because InitParams falls back to "ok" when the
// yes and no actions are missing.
void ShowNotice(const std::string& message, Action<> on_close) {
  SubDialogManager::StartDialogCommon({message, on_close, "とじる"});
}

void DialogCommon::Describe(Fields<DialogCommon>& fields) {
  fields.Base<DialogBase>();
  fields("text", &DialogCommon::m_Text);
  fields("yes", &DialogCommon::m_ButtonYes);
  fields("no", &DialogCommon::m_ButtonNo);
  fields("ok", &DialogCommon::m_ButtonOk);
}

void DialogCommon::InitParams(const CommonDialogParams& params) {
  m_Text->SetText(params.message);
  // Two buttons need both actions and an empty `ok`. With only `yes` set, for example, the "ok"
  // button is offered instead, with ok_text and the `ok` action.
  if (!params.ok && params.yes && params.no) {
    Offer(*m_ButtonYes, params.yes_text, params.yes);
    Offer(*m_ButtonNo, params.no_text, params.no);
  } else {
    Offer(*m_ButtonOk, params.ok_text, params.ok);
  }
}

void DialogCommon::Offer(UiButton& button, const std::string& text, Action<> action) {
  button.Object().SetActive(true);
  button.GetComponent<UiLabel>()->SetText(WithGloss(text));
  // The action goes in ahead of the closing. If it requests another dialog on this layer, that
  // request starts the closing and waits, and the CloseDialog added next changes nothing.
  button.OnClick.Add(std::move(action));
  button.OnClick.Add({this, &DialogBase::CloseDialog});
}

void DialogNoCraftData::Describe(Fields<DialogNoCraftData>& fields) {
  fields.Base<DialogBase>();
  fields("reason", &DialogNoCraftData::m_ReasonText);
}

void DialogNoCraftData::Init() {
  // The two cases say that the stage is awaiting approval or has been deleted. In another state
  // the label keeps the text of its template.
  const int state = SelectedStage()->ReleaseStateCurrent();
  if (state == CraftDataInfo::PENDING_REVIEW) {
    m_ReasonText->SetText("この問題は「申請中」のためプレイできません。\nしばらくお待ちください。");
  } else if (state == CraftDataInfo::DELETED) {
    m_ReasonText->SetText("この問題は「削除」されたためプレイできません。");
  }
}

// The opener hears the answer before the closing starts, so a dialog it requests on the same layer
// opens after this one has gone.
void DialogQuestion::Answer(bool go_ahead) {
  m_OnPressButtonProcess(go_ahead);
  CloseDialog();
}

void DialogDeleteCheck::Describe(Fields<DialogDeleteCheck>& fields) {
  fields.Base<DialogBase>();
  fields("count", &DialogDeleteCheck::m_DeleteCountText);
  fields.Message("OnPressDelete", &DialogDeleteCheck::OnPressDelete);
}

void DialogDeleteCheck::Init() {
  // Counted once, on opening: with three stages marked, the text gives 3.
  m_DeleteCountText->SetText(
      fmt::format("現在{}個の問題が選択されています。", CraftDataManager::CountDeleteList()));
}

void DialogSort::Describe(Fields<DialogSort>& fields) {
  fields.Base<DialogBase>();
  fields("dropdown", &DialogSort::m_SortDropdown);
  fields("ascending", &DialogSort::m_OrderAscToggle);
  fields("descending", &DialogSort::m_OrderDescToggle);
  fields.Message("OnPressApply", &DialogSort::OnPressApply);
}

void DialogSort::Init() {
  std::vector<std::string> options;
  // Options keep the order of SORT, so a dropdown index can serve directly as CurrentSortID.
  for (const char* name : RankingSortManager::SORT) options.push_back(WithGloss(name));
  m_SortDropdown->SetOptions(std::move(options));
  const RankingSortManager& sort = RankingSortManager::Current();
  m_SortDropdown->SetValue(sort.CurrentSortID);
  (sort.CurrentOrderAsc ? m_OrderAscToggle : m_OrderDescToggle)->SetOn(true);
}

void DialogSort::OnPressApply() {
  RankingSortManager& sort = RankingSortManager::Current();
  const int id = m_SortDropdown->Value();
  const bool ascending = m_OrderAscToggle->IsOn();
  // Compared before the new values are stored. Going from ascending to descending under the same
  // sort ID counts as a change; applying the old choice again answers false, as cancelling does.
  // The values are stored before Answer, so the opener's process already reads the new order.
  const bool changed = id != sort.CurrentSortID || ascending != sort.CurrentOrderAsc;
  sort.CurrentSortID = id;
  sort.CurrentOrderAsc = ascending;
  Answer(changed);
}

void DialogDifficultyVote::Describe(Fields<DialogDifficultyVote>& fields) {
  fields.Base<DialogBase>();
  fields("difficulty", &DialogDifficultyVote::m_CurrentDifficultyText);
  fields("description", &DialogDifficultyVote::m_CurrentDiscriptionText);
  fields("vote", &DialogDifficultyVote::m_VoteButton);
  fields("stars", &DialogDifficultyVote::m_StarGauge);
  fields("difficulties", &DialogDifficultyVote::m_DifficultyStrings);
  fields("descriptions", &DialogDifficultyVote::m_DiscriptionStrings);
  fields.Message("OnVoteChange", &DialogDifficultyVote::OnVoteChange);
  fields.Message("OnPressVote", &DialogDifficultyVote::OnPressVote);
}

// Takes 0 for no choice, up to 5 with six phrases in each list; beyond the lists, at() throws. The
// gauge gets two levels per step, so a vote of 3 shows level 6. At 0 the vote button is disabled.
void DialogDifficultyVote::OnVoteChange(int difficulty) {
  m_CurrentDifficulty = difficulty;
  m_StarGauge->SetLevel(2 * difficulty);
  m_CurrentDifficultyText->SetText(m_DifficultyStrings.at(difficulty).Text());
  m_CurrentDiscriptionText->SetText(m_DiscriptionStrings.at(difficulty).Text());
  m_VoteButton->SetInteractable(difficulty > 0);
}

void DialogDifficultyVote::OnPressVote() {
  // Holds the stage chosen at the press, so the reply is written to that one even if the selection
  // changes meanwhile. A vote of 4 sets StarAggregated to 4.0; a failed one leaves it alone, and
  // the dialog closes in both cases.
  const auto on_answer = [this, stage = SelectedStage()](bool success) {
    if (success) stage->StarAggregated = static_cast<float>(m_CurrentDifficulty);
    CloseDialog();
  };
  CraftConnectManager::Instance()->SendReview(SelectedStage()->CraftID, m_CurrentDifficulty,
                                              {this, on_answer});
}

void DialogSendReport::Describe(Fields<DialogSendReport>& fields) {
  fields.Base<DialogBase>();
  fields("thumbnail", &DialogSendReport::m_Thumbnail);
  fields("title", &DialogSendReport::m_CraftTitleText);
  fields("id", &DialogSendReport::m_CraftIdText);
  fields.Message("OnPressReport", &DialogSendReport::OnPressReport);
}

void DialogSendReport::Init() {
  // Kept for OnPressReport, so that the report names the stage shown here, whatever is selected by
  // then.
  m_TargetCraftDataInfo = SelectedStage();
  m_Thumbnail->Show(m_TargetCraftDataInfo);
  m_CraftTitleText->SetText("タイトル：" + m_TargetCraftDataInfo->CraftTitle());
  m_CraftIdText->SetText(fmt::format("クラフトID：{}", m_TargetCraftDataInfo->CraftID));
}

void DialogSendReport::OnPressReport() {
  CraftConnectManager::Instance()->SendReport(m_TargetCraftDataInfo->CraftID,
                                              {this, &DialogSendReport::OnReported});
}

void DialogSendReport::OnReported(bool success) {
  if (!success) return CloseDialog();
  // This dialog stays open behind the notice and closes when the notice's button is pressed.
  ShowNotice("ご協力ありがとうございます。\n該当のクラフトを通報しました。",
             {this, &DialogBase::CloseDialog});
}

}  // namespace jp::co::vesko::physics::craft
