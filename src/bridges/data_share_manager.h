// Hands a text, and perhaps a file, to the device's share sheet. Nothing waits for the outcome.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace jp::co::trevosk::share {

class DataShareManager : public Component {
 public:
  enum class DataType { PlainText = 1, Picture = 2, Movie = 3 };

  // "show"(text, file path or "", receiver); the receiver gets "OnShareResult" with the JSON text
  // of {"result", "target"}.
  static constexpr char SHARE_SHEET_CLASS[] = "ShareSheet";

  static void Describe(Fields<DataShareManager>& fields);

  // The scene's DataShareManagerAndroid; one is made when the scene has none.
  static Ref<DataShareManager> Instance();

  // The sheet opens at the end of the frame, when a screenshot taken in it is complete.
  void SharePictureFile(const std::string& message, const std::string& file_path);
  void ShareMovieFile(const std::string& message, const std::string& file_path);
  void SharePlainText(const std::string& text);
  void NativeShareAssetPlugin(const std::string& message, const std::string& file_path);

  // Shares without the sheet.
  virtual void Share(DataType type, const std::string& message, const std::string& param) = 0;

 private:
  void OnCreate() override { Object().KeepAcrossScenes(); }

  Routine NativeShareAssetWithPicture(std::string message, std::string file_path);
  void OnShareResult(const std::string& report);
};

class DataShareManagerAndroid : public DataShareManager {
 public:
  static constexpr char SHARE_CLASS[] = "jp.co.trevosk.share.DataShareManager";

  void Share(DataType type, const std::string& message, const std::string& param) override;
};

class DataShareManagerKrandelEditor : public DataShareManager {
 public:
  void Share(DataType, const std::string&, const std::string&) override {}
};

}  // namespace jp::co::trevosk::share
