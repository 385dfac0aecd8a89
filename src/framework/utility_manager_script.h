// Starts the game, and then serves as a toolbox: common dialogs, the screenshot, small helpers.
//
// Start-up: at its creation it wakes the device bridges and asks the game server for its boot
// context. With the answer, or without one, it shows the title view; a tap there starts the
// download screen, which hands over to the init screen, which calls GameDataLoad.
//
// The static members need no manager in the scene.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "engine/graphics/sprite.h"
#include "framework/held_asset.h"
#include "framework/layer_base_script.h"
#include "framework/screen_ports.h"
#include "framework/singleton_script.h"

class CommonDialogScript;

class UtilityManagerScript : public SingletonScript<UtilityManagerScript> {
 public:
  // "titleView", "downloadScreen"
  static void Describe(Fields<UtilityManagerScript>& fields);

  // Loads the progress, makes sure that there is a user, and fetches the events, the information
  // pages and the statistics. Calls `done` whether or not the server answered.
  void GameDataLoad(Action<> done);

  static Asset<SpriteSheet> SystemSprites();
  static Asset<SpriteSheet> FontSprites();  // "font_64_0" and so on
  static std::string Language();            // "_j" or "_e"
  static bool IsEnglish();

  // Dialogs. One is open at a time, of either kind; a request for another is dropped.

  // A sprite that dims the whole screen. The caller parents and destroys it.
  static Ref<SceneObject> CreateBlackBG(int order, float alpha);

  // The sprite dialog. Its buttons go on the input layer `layer`; the caller switches the input to
  // that, and closes the dialog. Status codes other than -1, 0 and 4 are shown under the text.
  void ShowCommonDialog(const std::string& text, float offset_x, const std::string& ok,
                        Action<> on_ok, const std::string& layer, int status_code = -1);
  // Has only the first button unless the second has both a text and an action.
  void ShowCommonDialog(const std::string& text, float offset, const std::string& yes,
                        const std::string& no, Action<> on_yes, Action<> on_no,
                        const std::string& layer, int status_code = -1);
  void HideCommonDialog();

  // The canvas dialog. A button runs its action, and then the dialog is deleted.
  void CreateCommonDialogCanvas(const std::string& text, int font_size, bool icon);
  void CreateCommonDialogCanvas(const std::string& text, const std::string& ok, Action<> on_ok,
                                int font_size, bool icon);
  void CreateCommonDialogCanvas(const std::string& text, const std::string& left, Action<> on_left,
                                const std::string& right, Action<> on_right, int font_size,
                                bool icon);
  void DeleteCommonDialogCanvas() { HideCommonDialog(); }

  // Services

  // Writes this frame to GetScreenShotPath, in the background.
  void CaptureScreenshot();
  static std::filesystem::path GetScreenShotPath();
  // Returns once the picture that was captured last is in its file.
  void FinishScreenshotWrite();
  void DeleteCaptureScreenshot();

  // Locks the input, or with `is_network` shows the connecting view, waits, and calls. Without
  // `release_first`, the call itself must undo that.
  void WaitFunctionCall(Action<> call, float seconds, bool is_network, bool release_first);

  // With `min` 0, the index into an endless list of `max` items.
  static int WrapAround(int number, int min, int max);

  // The screen is 16:9 or wider.
  static bool IsiPhone5();
  // A desktop's screen has no notch.
  static bool IsIPhoneX() { return false; }
  static bool IsLongVerticalIPhone() { return false; }

  // The bytes of a data file that is installed with the game. Throws DataError.
  static std::string OpenFileFromStreamingAssets(const std::string& path);

  static std::int64_t GetUnixTime(std::chrono::system_clock::time_point time);

  // Opens the streaming service's broadcast page in the browser.
  static void CallMirrativDeepLink(const std::string& title = "【Zindo】配信");

  void ShowAttDialog();

 private:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;

  Routine LoadStageData();
  void OnTitlePressed();
  Routine LoadServerData(Action<> done);

  bool OpenDialog(SystemAssetsEnum::UI slot);
  Ref<CommonDialogScript> OpenCanvasDialog();
  Action<> ThenDeleteDialog(Action<> action);

  Routine CaptureScreenshotAsync();
  Routine CallLater(Action<> call, float seconds, bool is_network, bool release_first);

  Ref<TitleViewBase> titleView;
  Ref<LayerBaseScript> m_AssetbundleLoaderScript;
  Ref<SceneObject> m_CommonDialog;
  std::optional<HeldAsset> m_CommonDialogAsset;  // the open dialog's template, of either kind
  std::future<void> m_ScreenshotWrite;
};
