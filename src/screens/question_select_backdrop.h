// The two things outside the pager that follow its scrolling: the strip of page names and the
// background, which works from the scroll position alone.
#pragma once

#include <vector>

#include "engine/ui/graphic.h"
#include "progress/stage_composition.h"
#include "screens/question_pager.h"

// The header's strip of page names: a ring of labels stacked a label interval apart, the top one
// naming the centred page, that moves one interval for every page height the content moves. It
// moves only while the pager scrolls, from where its labels stood when the scroll began, and the
// label that leaves at one end takes the name of the page that the ring brings in at the other.
class QuestionSelectLabelScrollScript : public Component {
 public:
  static constexpr float LABEL_INTERVAL = 90;

  // "scrollRect", "labels" (at least as many as the ring's items, label 0 at the top)
  static void Describe(Fields<QuestionSelectLabelScrollScript>& fields);

  void SetTextLabel(const StageInformation& stage, int index);
  // An item went from the top of the ring to its end (false), or from its end to the top (true).
  void UpdateTextLabels(bool is_move_top, const StageInformation& stage);

  void Execute(QuestionCustomScrollRect::ScrollState state);
  void InitializeLabelScrollParam();
  void ExecStopScroll();

 private:
  float ContentY() const;
  void ExecLabelScroll();
  void MoveLabelPosition(float ratio, int direction);
  float CapturedY(int index) const;
  void Capture(int index);

  Ref<QuestionCustomScrollRect> m_CustomScrollRect;
  std::vector<Ref<UiLabel>> m_LabelItems;

  std::vector<Vec3> m_LabelInitPos;  // where each label stood when the scroll began
  int m_TopIndex = 0;
  int m_BotIndex = -1;  // the last label, once the labels are known
  float m_StartLocalY = 0;
  bool m_InitScroll = false;
};

// One background picture, opaque black while the page has none. Over it lies a cover for each
// question whose hint is still unwatched.
class QuestionBigBGControllerScript : public Component {
 public:
  // "squares": the object whose children are the covers, in slot order
  static void Describe(Fields<QuestionBigBGControllerScript>& fields);

  void Show(Asset<Sprite> picture, const StageInformation& stage, float alpha);

 private:
  void OnCreate() override;

  Ref<SceneObject> m_BlackSquares;
};

// Cross-fades from the picture of one page to that of the next, once for every page height.
class BackGroundControllerScript : public Component {
 public:
  // "scrollRect", "ring", "back", "front"
  static void Describe(Fields<BackGroundControllerScript>& fields);

  // Until this, both pictures are opaque black.
  void Initialize() { m_IsInitialized = true; }
  void Execute();

 private:
  void OnCreate() override;
  void ShowSlot(QuestionBigBGControllerScript& picture, int slot, float alpha) const;

  Ref<QuestionCustomScrollRect> m_ScrollRect;
  Ref<InfiniteScroll> m_InifiniteScroll;
  Ref<QuestionBigBGControllerScript> m_Back;
  Ref<QuestionBigBGControllerScript> m_Front;
  bool m_IsInitialized = false;
};
