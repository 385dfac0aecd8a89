#pragma once

#include <deque>
#include <string>

#include "engine/animation/animator.h"
#include "engine/ui/graphic.h"
#include "framework/held_asset.h"

// Asks whether the player wants the hint, beside a picture that changes every second. A button's
// action runs once the dialog has closed.
class HintMovieDialogScript : public Component {
 public:
  static constexpr float IMAGE_SWAP_TIME = 1;  // seconds

  // "image", "animator", "title", "topMessage", "bottomMessage"; the message "OnButtonClick"
  static void Describe(Fields<HintMovieDialogScript>& fields);

  void RegisterButtonAction(Action<> yes, Action<> no);
  // "yes" or "no"
  void OnButtonClick(const std::string& button);

 private:
  void OnCreate() override;
  Routine TurnPictures();
  Routine Close(Action<> then);

  Ref<UiImage> m_HintImage;
  Ref<Animator> m_AnimatorScript;
  Ref<UiLabel> m_DialogTitle;
  Ref<UiLabel> m_DialogTopMsg;
  Ref<UiLabel> m_DialogBotMsg;
  Action<> m_YesAction;
  Action<> m_NoAction;
  std::deque<HeldAsset> m_HintSpriteList;
};
