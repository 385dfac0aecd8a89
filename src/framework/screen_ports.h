// All that the framework asks of the screens, which it does not include. A screen class derives
// from the port that it serves:
//
//   class GameLayerScript : public LayerBaseScript, public ButtonHandler { ... };
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/button_label.h"

// Takes the releases of sprite buttons. It must be a component of an active object with the tag for
// the label's hundreds: 0xx "menu", 1xx "game", 2xx "option", 4xx "result_dialog", 7xx
// "friendlist", 8xx "title", 10xx "init".
class ButtonHandler {
 public:
  // Ignores the labels it does not know.
  virtual void ButtonFunction(ButtonLabel label) = 0;

 protected:
  ~ButtonHandler() = default;
};

// The script of the screen STAGE_SELECT, during the switcher's two animated transitions.
class StageListScreen {
 public:
  // Rebuilds the list over several frames. It runs as part of a routine of the switcher, before the
  // screen's Initialize.
  virtual Routine SetScrollIndex() = 0;

 protected:
  ~StageListScreen() = default;
};

// The script of the screen QUESTION_SELECT, for CustomToglleButtonScript.
class ViewModeScreen {
 public:
  // False when the mode cannot be changed now.
  virtual bool OnClickViewButton(bool is_on) = 0;

 protected:
  ~ViewModeScreen() = default;
};

// What start-up shows once the game server has answered. Its object starts inactive, and the
// utility manager's "titleView" refers to it.
class TitleViewBase : public Component {
 public:
  // Applies the saved mute option, then plays the title's music.
  virtual void PlayBGM() = 0;
  // Asks for consent to tracking, where the platform wants that.
  virtual void ShowAttDialog() {}

  Listeners<> onPressScreenAction;  // the view raises it when it is tapped
};

// On the root of the UI template CollaboPopupWindow: the window of the information pages.
class WebPopupBase : public Component {
 public:
  // Opens the window on the page, and makes IsEnd false before it returns.
  virtual void OpenURL(const std::string& url) = 0;
  // The player has closed the window, and it has finished closing.
  virtual bool IsEnd() const = 0;
};
