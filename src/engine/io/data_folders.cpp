/*
 * Keeps the root folder in the state of the current world, and makes a scratch root the first time
 * one is needed but not set. The subfolders are made under it on each request.
 */
#include "engine/io/data_folders.h"

#include <cstdlib>

#include "engine/io/file.h"
#include "engine/scene/world.h"

inline namespace engine {
namespace {

namespace fs = std::filesystem;

struct Folders {
  ~Folders() {
    std::error_code ignored;
    // Only Root sets scratch, so a folder given to SetRoot is never deleted.
    if (!scratch.empty()) fs::remove_all(scratch, ignored);
  }

  fs::path root;
  fs::path scratch;
};

fs::path Subfolder(const char* name) {
  const fs::path folder = DataFolders::Root() / name;
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

}  // namespace

void DataFolders::SetRoot(const fs::path& root) {
  World::State<Folders>().root = fs::absolute(root);
}

fs::path DataFolders::Root() {
  Folders& folders = World::State<Folders>();
  if (folders.root.empty()) {
    std::string pattern = fs::temp_directory_path() / "zindo-scratch-XXXXXX";
    if (!mkdtemp(pattern.data())) throw IoError("cannot make the folder " + pattern);
    // mkdtemp has by now replaced the X's in pattern with the real name.
    folders.root = folders.scratch = pattern;
  }
  return folders.root;
}

fs::path DataFolders::Persistent() { return Subfolder("save"); }
fs::path DataFolders::Cache() { return Subfolder("cache"); }
fs::path DataFolders::External() { return Subfolder("files"); }

}  // namespace engine
