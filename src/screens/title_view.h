// The title picture with its menu. The init scene shows one before the download, and the TITLE
// screen another when the player comes back from the stage select.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "framework/canvas_buttons.h"
#include "framework/screen_ports.h"

// Its animator has the states "Open" and "Close"; the second ends with "OnCloseFinished".
class TitleViewDialog : public Component {
 public:
  // "texts"
  static void Describe(Fields<TitleViewDialog>& fields);

  void Open();
  void Close();
  // One text for each field.
  void SetLocalizeText(const std::vector<std::string>& texts);

 private:
  void OnCloseFinished() { Object().SetActive(false); }

  std::vector<Ref<UiLabel>> dialogTexts;
};

// Has at most one of its dialogs open.
class TitleViewDialogManager : public Component {
 public:
  // "dialogs", "background"
  static void Describe(Fields<TitleViewDialogManager>& fields);

  void SetText(int index, const std::vector<std::string>& texts);
  Ref<TitleViewDialog> Open(int index);
  void Close();

 private:
  std::vector<Ref<TitleViewDialog>> dialogList;
  Ref<SceneObject> background;
  Ref<TitleViewDialog> currentDialog;
};

class TitleView : public TitleViewBase {
 public:
  // "dialogManager", "menuLayer", "soundButton", "buttonSE", "bgm", "audioSource"; each OnPress...
  // is a message, for the view's buttons
  static void Describe(Fields<TitleView>& fields);

  void PlayBGM() override;

 private:
  void OnPressScreen() { onPressScreenAction(); }
  void OnPressMenu();
  void OnPressMenuClose();
  void OnPressSound();
  void OnPressCacheClear();
  void OnPressCacheClearConfirmed();
  void OnPressCacheClearCansel();
  void OnPressVeskoGame();
  void OnPressOfficial();
  void OnPressFollow();
  void OnPressPrivacyPolicy();
  void OnPressSendMail();

  void PlayBGMImpl();
  void PlayButtonSE();

  Ref<TitleViewDialogManager> dialogManager;
  Ref<SceneObject> menuLayer;
  Ref<MenuSoundButton> soundButton;
  Asset<AudioClip> buttonSE;
  Asset<AudioClip> bgm;
  Ref<AudioSource> audioSource;
};
