/*
 * Passes texts and files to the device's sharing plugins. The three Share methods for a picture, a
 * movie and a text all end in one routine that opens the share sheet, and the sheet's answer comes
 * back as a message that is only logged. Share goes straight to another plugin instead.
 */
#include "bridges/data_share_manager.h"

#include <fmt/format.h>

#include "bridges/plugin.h"
#include "bridges/service_object.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"

namespace jp::co::trevosk::share {

void DataShareManager::Describe(Fields<DataShareManager>& fields) {
  // The sheet reports by this name, so it has to match what the plugin sends.
  fields.Message("OnShareResult", &DataShareManager::OnShareResult);
}

Ref<DataShareManager> DataShareManager::Instance() {
  return FindOrCreateService<DataShareManagerAndroid>("DataShareManager");
}

void DataShareManager::SharePictureFile(const std::string& message, const std::string& file_path) {
  NativeShareAssetPlugin(message, file_path);
}

void DataShareManager::ShareMovieFile(const std::string& message, const std::string& file_path) {
  NativeShareAssetPlugin(message, file_path);
}

void DataShareManager::SharePlainText(const std::string& text) { NativeShareAssetPlugin(text, ""); }

void DataShareManager::NativeShareAssetPlugin(const std::string& message,
                                              const std::string& file_path) {
  StartRoutine(NativeShareAssetWithPicture(message, file_path));
}

// The strings are taken by value because the routine outlives the call that started it, and
// references could dangle after the wait.
Routine DataShareManager::NativeShareAssetWithPicture(std::string message, std::string file_path) {
  Debug::Log("[DEBUG]:NativeShareAssetWithPicture");
  co_await EndOfFrame();
  // Name() tells the plugin which object receives the result.
  PluginHandle::Bind(SHARE_SHEET_CLASS).Call("show", message, file_path, Name());
}

void DataShareManager::OnShareResult(const std::string& report) {
  const Json outcome = Json::Parse(report, "share result");
  Debug::Log(fmt::format("NativeShareAsset result: {}, selected app: {}",
                         outcome["result"].AsString(), outcome["target"].AsString()));
}

void DataShareManagerAndroid::Share(DataType type, const std::string& message,
                                    const std::string& param) {
  try {
    PluginHandle::Bind(SHARE_CLASS).Call("share", static_cast<int>(type), message, param);
  } catch (const PluginError& error) {
    Debug::LogError(error.what());
  }
}

}  // namespace jp::co::trevosk::share
