// The two things outside the pager that follow its scrolling. Both work from the scroll position
// alone, so they are right however it came about: by a drag, the wheel or a scroll to a new page.
#pragma once

#include <vector>

#include "engine/ui/graphic.h"
#include "progress/stage_composition.h"

class InfiniteScroll;
class QuestionCustomScrollRect;

// The header's strip of page names, which moves by one name for every page scrolled.
class QuestionSelectLabelScrollScript : public Component {
 public:
  static constexpr float LABEL_INTERVAL = 90;

  // "scrollRect", "labels" (two: no more are ever in view)
  static void Describe(Fields<QuestionSelectLabelScrollScript>& fields);

  void Execute();

 private:
  Ref<QuestionCustomScrollRect> m_CustomScrollRect;
  std::vector<Ref<UiLabel>> m_LabelItems;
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
