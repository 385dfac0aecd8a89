// What a page item shows: an open page's grid of questions, or a locked page's key.
//
// Either may carry the notice that GameData's NewQuestionAppear calls for. A notice stops the pager
// until it is tapped; the tap then lifts a cover, ends the tutorial or scrolls to the new page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "framework/held_asset.h"
#include "framework/phrase.h"
#include "progress/stage_composition.h"

class PageProgress;
class QuestionItemBaseScript;
class QuestionSelectLayerScript;
class StageselectResource;

class QuestionListBase : public Component {
 public:
  // "notice", "noticeText", the phrase "newPage"; the message "OnClickNewQuestionAppear"
  static void Describe(Fields<QuestionListBase>& fields);

  bool IsShowNewQuestionAppearObject() const { return m_NewQuestionAppearObject->IsActive(); }

 protected:
  virtual void OnClickNewQuestionAppear();

  QuestionSelectLayerScript& OwnScreen() const;
  void ShowNotice(const Phrase& text);
  void ShowNewPageNotice() { ShowNotice(m_NewPage); }
  void HideNotice() { m_NewQuestionAppearObject->SetActive(false); }
  // Returns the kind of notice that was due.
  int DismissNotice();
  void ScrollToNextNewPage() const;

 private:
  Ref<SceneObject> m_NewQuestionAppearObject;
  Ref<UiLabel> m_NoticeText;
  Phrase m_NewPage;
};

class QuestionUnlockListScript : public QuestionListBase {
 public:
  // "grid", "clipBG", "progress", "latterCover", "latterText", "blackCover"; the phrases
  // "latterHint", "newQuestions" and "tutorialEnd"
  static void Describe(Fields<QuestionUnlockListScript>& fields);

  // Builds the buttons, without thumbnails or counts. Only the page in front of the player, in the
  // middle of the view, `shows_notices`.
  void CreateItem(const StageComposition::Data& page, int page_index, bool shows_notices);
  // Shows the notice of a further new page, if one is due.
  void CheckNextUnlock();

  // Null takes the background away.
  void SetBG(const StageselectResource* resource);
  void SetThumbnails(const StageselectResource& resource);
  void UpdateClearText(const StageComposition::Data& page);
  // And the counts.
  void DisposeThumbnail();
  void ViewChange(bool is_on);

  void HideMenuItem();
  Routine ShowMenuItemAnimation();

 private:
  void OnCreate() override;
  void OnClickNewQuestionAppear() override;

  int CreateButtons(const StageInformation& stage, int page_index, int event_slot);
  // False when the page is to show no notice.
  bool UpdateLatterCover(const StageComposition::Data& page, int buttons);
  void UpdateNotice();
  Routine FadeOutCover(Ref<UiGroup> cover);

  Ref<SceneObject> m_Grid;
  Ref<UiImage> m_ClipBG;
  Ref<PageProgress> m_Progress;
  Ref<UiGroup> m_LatterTextBG;  // over the latter ten questions
  Ref<UiLabel> m_LatterText;
  Ref<UiGroup> m_PrevBlackBG;  // over the first ten
  Phrase m_LatterHint;
  Phrase m_NewQuestions;
  Phrase m_TutorialEnd;

  std::optional<HeldAsset> m_ClearItem;
  Asset<Template> m_EventBadge;  // over the tile of the slot that leads to the page's event
  std::optional<HeldAsset> m_NotClearItem;
  std::optional<HeldAsset> m_TutorialMask;
  std::vector<Ref<QuestionItemBaseScript>> m_ScriptList;  // by slot; empty for a locked one
  Asset<Sprite> m_Picture;
  Asset<Sprite> m_PictureMask;  // stands in for the picture outside view mode
};

class QuestionLockListScript : public QuestionListBase {
 public:
  // "key", "secret" (shown in place of the key), "caption", "hint"; the phrases "byClears",
  // "byShares" and "byProgress"
  static void Describe(Fields<QuestionLockListScript>& fields);

  void CreateItem(const StageComposition::Data& page, bool is_center);
  // The key, if the page shows one, is flung up and falls off the screen.
  Routine KeyBreakAnimation();

 private:
  std::string HowToOpen(const StageComposition::Data& page) const;

  Ref<UiImage> m_LockKeyIcon;
  Ref<SceneObject> m_Secret;
  Ref<SceneObject> m_Caption;
  Ref<UiLabel> m_Hint;
  Phrase m_ByClears;
  Phrase m_ByShares;
  Phrase m_ByProgress;
  Phrase m_ByEvent;
};
