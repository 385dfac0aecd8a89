// What the stage select and the question select have in common.
#pragma once

#include <string>

#include "ads/ad_controll.h"
#include "engine/ui/graphic.h"
#include "progress/stage_composition.h"

// The header's buttons send "OnClick" with "back", "menu" or "mirrativ".
class SelectHeaderButtons : public Component {
 public:
  // "mirrativButton"
  static void Describe(Fields<SelectHeaderButtons>& fields);

  void OnClick(const std::string& param);
  void UpdateHeaderButtons();

 protected:
  virtual void GoBack() = 0;
  virtual bool OffersStreaming() const;

 private:
  Ref<SceneObject> m_MirrativButton;
};

class StageSelectHeaderButtonScript : public SelectHeaderButtons {
  void GoBack() override;
};

class QuestionSelectHeaderButtonScript : public SelectHeaderButtons {
 public:
  // "headerMask"
  static void Describe(Fields<QuestionSelectHeaderButtonScript>& fields);

  // The mask keeps the player from leaving before the tutorial's last notice has been tapped.
  void ShowHeaderButtonMask(bool visible) { m_HeaderMaskObject->SetActive(visible); }

 private:
  void GoBack() override;
  bool OffersStreaming() const override;

  Ref<SceneObject> m_HeaderMaskObject;
};

// How much of a page has been cleared, as a bar in the page's colour and as "7 / 20".
class PageProgress : public Component {
 public:
  // "bar", "count", "complete" (shown once every question is cleared)
  static void Describe(Fields<PageProgress>& fields);

  void Show(const StageInformation& stage);

 private:
  Ref<UiImage> m_Bar;
  Ref<UiLabel> m_Count;
  Ref<SceneObject> m_Complete;
};

// Of the page's slots from `first` up to `end`.
int CountClearedSlots(const StageInformation& stage, int first, int end);

// What a development log tells of a screen's side banners, under the screen's tag: the view that
// each spot shows, or when each banner loads or fails to.
enum class BannerLog { Views, Loads };

// Puts a banner in each lower corner, if the screen is wide enough.
void ShowSideBanners(jp::co::vesko::ad::AdBannerControll& banners, const std::string& left_spot,
                     const std::string& right_spot, std::string_view log_tag, BannerLog log);
