// The buttons of an open page. Each is named "Question<questionUID>".
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "framework/canvas_buttons.h"
#include "progress/stage_composition.h"

class QuestionItemBaseScript : public Component {
 public:
  // "button", "number", "clearPeople" (whose parent shows only with a count), "tinted" (the
  // graphics that take the page's colour)
  static void Describe(Fields<QuestionItemBaseScript>& fields);

  void Show(const QuestionInformation& question, Color page_color);
  CustomParamButtonScript& QuestionButton() const { return *m_Button; }

  // How many players have cleared it and, once this one has, the best stroke count.
  virtual void ShowCounts();
  virtual void HideCounts() { ShowCount(*m_ClearPeople, 0); }
  // Null takes it away.
  virtual void SetThumbnail(Asset<Sprite> /*thumbnail*/) {}
  virtual void ChangeViewMode(bool /*is_view*/) {}

 protected:
  static void ShowCount(UiLabel& label, std::uint32_t count);
  int QuestionIndex() const { return m_QuestionIndex; }

 private:
  Ref<CustomParamButtonScript> m_Button;
  Ref<UiLabel> m_QuestionNo;
  Ref<UiLabel> m_ClearPeople;
  std::vector<Ref<UiGraphic>> m_Tinted;
  int m_QuestionIndex = 0;
};

class QuestionNotClearItemScript : public QuestionItemBaseScript {};

class QuestionClearItemScript : public QuestionItemBaseScript {
 public:
  // "clearNum", "thumbnail", "defaultMode" (all that view mode takes off the thumbnail)
  static void Describe(Fields<QuestionClearItemScript>& fields);

  void ShowCounts() override;
  void HideCounts() override;
  void SetThumbnail(Asset<Sprite> thumbnail) override;
  void ChangeViewMode(bool is_view) override { m_DefaultMode->SetActive(!is_view); }

 private:
  Ref<UiLabel> m_ClearNum;
  Ref<UiImage> m_Thumbnail;
  Ref<SceneObject> m_DefaultMode;
};

// Shows the sprite in full colour, or for none shows nothing.
void ShowPicture(UiImage& image, Asset<Sprite> picture);
