// Where the current world keeps its files: three folders under one root.
#pragma once

#include <filesystem>

inline namespace engine {

class DataFolders {
 public:
  // Call it before anything is read or saved. A world without a root gets a scratch folder, which
  // goes with the world.
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path Root();

  // Each is made when asked for; if that fails, the writes into it report it.
  static std::filesystem::path Persistent();  // "save": progress and the settings store
  static std::filesystem::path Cache();       // "cache": may be lost at any time
  static std::filesystem::path External();    // "files": downloads and pictures to share
};

}  // namespace engine
