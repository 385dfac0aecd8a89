// The mode's small dialogs. dialog_manager.h opens them.
#pragma once

#include "engine/ui/dropdown.h"
#include "framework/phrase.h"
#include "userstage/screens/dialog_manager.h"
#include "userstage/screens/widgets.h"

namespace jp::co::vesko::physics::craft {

// A message with one button, and what that does before the dialog closes.
void ShowNotice(const std::string& message, Action<> on_close = {});

class UIConnecting : public DialogBase {};

class DialogCommon : public DialogBase {
 public:
  // "text"; the buttons "yes", "no" and "ok", each with its label
  static void Describe(Fields<DialogCommon>& fields);

  void InitParams(const CommonDialogParams& params);

 private:
  void Offer(UiButton& button, const std::string& text, Action<> action);

  Ref<UiLabel> m_Text;
  Ref<UiButton> m_ButtonYes;
  Ref<UiButton> m_ButtonNo;
  Ref<UiButton> m_ButtonOk;
};

class DialogNoCraftData : public DialogBase {
 public:
  // "reason"
  static void Describe(Fields<DialogNoCraftData>& fields);

 private:
  void Init() override;

  Ref<UiLabel> m_ReasonText;
};

// Tells its opener whether to go ahead, and then closes.
class DialogQuestion : public DialogBase {
 public:
  Action<bool> m_OnPressButtonProcess;

 protected:
  void OnPressCancel() override { Answer(false); }
  void Answer(bool go_ahead);
};

class DialogDeleteCheck : public DialogQuestion {
 public:
  // "count"; the message "OnPressDelete"
  static void Describe(Fields<DialogDeleteCheck>& fields);

 private:
  void Init() override;
  void OnPressDelete() { Answer(true); }

  Ref<UiLabel> m_DeleteCountText;
};

class DialogSort : public DialogQuestion {
 public:
  // "dropdown", "ascending", "descending"; the message "OnPressApply"
  static void Describe(Fields<DialogSort>& fields);

 private:
  void Init() override;
  void OnPressApply();

  Ref<UiDropdown> m_SortDropdown;
  Ref<UiToggle> m_OrderAscToggle;
  Ref<UiToggle> m_OrderDescToggle;
};

class DialogDifficultyVote : public DialogBase {
 public:
  // "difficulty", "description", "vote", "stars"; "difficulties" and "descriptions" (six phrases
  // each, the first for no choice); the messages "OnVoteChange" and "OnPressVote"
  static void Describe(Fields<DialogDifficultyVote>& fields);

 private:
  void Init() override { OnVoteChange(0); }
  void OnVoteChange(int difficulty);
  void OnPressVote();

  Ref<UiLabel> m_CurrentDifficultyText;
  Ref<UiLabel> m_CurrentDiscriptionText;
  Ref<UiButton> m_VoteButton;
  Ref<StarGauge> m_StarGauge;
  std::vector<Phrase> m_DifficultyStrings;
  std::vector<Phrase> m_DiscriptionStrings;

  int m_CurrentDifficulty = 0;
};

class DialogSendReport : public DialogBase {
 public:
  // "thumbnail", "title", "id"; the message "OnPressReport"
  static void Describe(Fields<DialogSendReport>& fields);

 private:
  void Init() override;
  void OnPressReport();
  void OnReported(bool success);

  Ref<ThumbnailView> m_Thumbnail;
  Ref<UiLabel> m_CraftTitleText;
  Ref<UiLabel> m_CraftIdText;

  CraftInfo m_TargetCraftDataInfo;
};

}  // namespace jp::co::vesko::physics::craft
