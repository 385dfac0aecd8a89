// UtilityManagerScript: the screenshot and the small helpers.
#include <fmt/format.h>

#include "bridges/links.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/capture.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "framework/debug.h"
#include "framework/extend_util.h"
#include "framework/input_manager_script.h"
#include "framework/settings.h"
#include "framework/string_data.h"
#include "framework/system_language_manager.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"

namespace {

constexpr char SYSTEM_SPRITE_PATH[] = "art/ui/system.json";
constexpr char FONT_ATLAS_PATH[] = "art/ui/font_64.json";
// The name is fixed, so each capture replaces the file of the one before.
constexpr char TEMP_SCREEN_SHOT[] = "screen_tmp.png";
constexpr char PACKAGE_ID[] = "jp.co.vesko.physics";

// Held here so that screen switches, which drop unused assets, leave them loaded.
struct SharedSheets {
  Asset<SpriteSheet> system;
  Asset<SpriteSheet> font;
};

// Stores the loaded sheet through the reference, so later calls return the same one. A sheet that
// is still empty is loaded at the next call.
Asset<SpriteSheet> LoadOnce(Asset<SpriteSheet>& sheet, const char* path) {
  if (!sheet) sheet = Assets::Load<SpriteSheet>(path);
  return sheet;
}

// On a worker thread.
void WritePng(const Picture& picture, const std::filesystem::path& path) {
  // Caught here because the future would otherwise keep the exception, and FinishScreenshotWrite
  // would throw it at a caller who only wanted to wait.
  try {
    WriteFile(path, picture.EncodePng());
  } catch (const std::exception& error) {
    WriteLog(LogLevel::Warning, error.what());
  }
}

// The two ways of blocking do not undo each other, so a release needs the same
// `with_connecting_view` as its block.
void BlockInput(bool block, bool with_connecting_view) {
  if (!with_connecting_view) {
    InputManagerScript::Instance()->ChangeInvalidMode(block);
  } else if (block) {
    NetworkManagerScript::Instance()->ShowConnectView();
  } else {
    NetworkManagerScript::Instance()->HideConnectView();
  }
}

}  // namespace

Asset<SpriteSheet> UtilityManagerScript::SystemSprites() {
  return LoadOnce(World::State<SharedSheets>().system, SYSTEM_SPRITE_PATH);
}

Asset<SpriteSheet> UtilityManagerScript::FontSprites() {
  return LoadOnce(World::State<SharedSheets>().font, FONT_ATLAS_PATH);
}

std::string UtilityManagerScript::Language() {
  return IsEnglish() ? StringData::LANGUAGE_EN : StringData::LANGUAGE_JA;
}

// Every language other than Japanese counts as English.
bool UtilityManagerScript::IsEnglish() { return !SystemLanguageManager::IsJapanese(); }

void UtilityManagerScript::CaptureScreenshot() { StartRoutine(CaptureScreenshotAsync()); }

Routine UtilityManagerScript::CaptureScreenshotAsync() {
  // The frame has to be complete before CaptureScreen reads it.
  co_await EndOfFrame();
  // Waits for a write that is still under way, so that two threads do not write to the same file.
  FinishScreenshotWrite();
  // The picture and the path are made here, before the thread starts; only the encoding and the
  // writing are left to the worker.
  m_ScreenshotWrite =
      std::async(std::launch::async, WritePng, CaptureScreen(), GetScreenShotPath());
}

void UtilityManagerScript::FinishScreenshotWrite() {
  // The future is not valid before the first capture, nor after get(), so a repeated call returns
  // at once.
  if (m_ScreenshotWrite.valid()) m_ScreenshotWrite.get();
}

std::filesystem::path UtilityManagerScript::GetScreenShotPath() {
  return GameData::GetSaveExternalPath() / TEMP_SCREEN_SHOT;
}

void UtilityManagerScript::DeleteCaptureScreenshot() {
  FinishScreenshotWrite();  // or the file could appear after all
  std::error_code error;
  // With an error code this does not throw, and a file that is not there is no error.
  std::filesystem::remove(GetScreenShotPath(), error);
  if (error) Debug::Log(" *** File Delete Exception : " + error.message());
}

void UtilityManagerScript::WaitFunctionCall(Action<> call, float seconds, bool is_network,
                                            bool release_first) {
  StartRoutine(CallLater(std::move(call), seconds, is_network, release_first));
}

Routine UtilityManagerScript::CallLater(Action<> call, float seconds, bool is_network,
                                        bool release_first) {
  BlockInput(true, is_network);
  co_await Seconds(seconds);
  // Released first, the input is free when `call` runs, and `call` may block it again. Otherwise
  // the block is still on during the call and after it.
  if (release_first) BlockInput(false, is_network);
  call();
}

int UtilityManagerScript::WrapAround(int number, int min, int max) {
  // `max` itself is outside the range: with 0 and 5, 7 gives 2 and 5 gives 0. An empty range
  // returns the number as it is, which avoids a remainder by zero.
  if (number >= 0) return max == min ? number : min + (number - min) % (max - min);
  if (max == 0) return number;
  const int remainder = number % max;
  // In C++ the remainder takes the sign of the number. With `max` 5, -1 leaves -1 and becomes 4,
  // while -5 leaves 0 and must not become 5.
  return remainder == 0 ? 0 : remainder + max;
}

// The game's own wide screen, 1136 x 640, falls short of 16:9 by a pixel or two, and counts.
bool UtilityManagerScript::IsiPhone5() {
  // A 1920 x 1080 screen gives 0.5625 against a limit of about 0.5634 and passes; 1024 x 768 gives
  // 0.75 and does not.
  return Screen::Size().y / Screen::Size().x <= 640.0f / 1136;
}

std::string UtilityManagerScript::OpenFileFromStreamingAssets(const std::string& path) {
  return Assets::Read(ExtendUtil::GetStreamingAssetPath(path));
}

std::int64_t UtilityManagerScript::GetUnixTime(std::chrono::system_clock::time_point time) {
  // The cast drops the fraction, so 1.9 seconds after the epoch gives 1.
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

void UtilityManagerScript::CallMirrativDeepLink(const std::string& title) {
  std::string escaped = PercentEncode(title);
  for (char& c : escaped) c = static_cast<char>(std::toupper(c));

  const std::string& host = Settings::Current().streaming_host;
  const std::string path = fmt::format("/broadcast/live?app_id={}&title={}", PACKAGE_ID, escaped);
  // Without a host in the settings, an empty address is passed on instead of a bare path.
  Links::Open(host.empty() ? "" : host + path);
}
