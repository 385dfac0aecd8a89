#include "services/content_server.h"

#include <httplib.h>

#include <mutex>

#include "engine/graphics/artwork.h"
#include "engine/io/file.h"

namespace {

namespace fs = std::filesystem;

// Nothing unless `path`, with its links followed, is a file inside `root`.
std::optional<std::string> ReadInside(const fs::path& root, const std::string& path) {
  std::error_code error;
  const fs::path real_root = fs::canonical(root, error);
  if (error) return std::nullopt;
  const fs::path file = fs::canonical(real_root / path, error);
  if (error || !FileExists(file)) return std::nullopt;
  if (!IsSafeRelativePath(file.lexically_relative(real_root).string())) return std::nullopt;
  return TryReadFile(file);
}

using FileSource = std::function<std::optional<std::string>(const std::string& path)>;

void AddFileRoutes(httplib::Server& server, const std::string& prefix, FileSource source) {
  const auto answer = [source](const httplib::Request& request, httplib::Response& response) {
    const std::string path = request.matches[1];
    const std::optional<std::string> bytes = IsSafeRelativePath(path) ? source(path) : std::nullopt;
    if (bytes) {
      response.set_content(*bytes, "application/octet-stream");
    } else {
      response.status = 404;
    }
  };
  // Bounded, because the pattern matcher takes stack for every character.
  server.Get(prefix + "/+(.{1,512})", answer);
}

// Making is slow, and one at a time; a kept edition is read without waiting for it.
std::string KeptOrMade(const fs::path& editions, const FileRecipe& recipe, std::mutex& making) {
  const fs::path file = editions / recipe.edition;
  if (std::optional<std::string> kept = ReadInside(editions, recipe.edition)) return *kept;
  const std::lock_guard lock(making);
  if (std::optional<std::string> kept = ReadInside(editions, recipe.edition)) return *kept;
  const std::string bytes = recipe.make();
  fs::remove_all(editions);
  WriteFile(file, bytes);
  return bytes;
}

}  // namespace

void AddContentRoutes(httplib::Server& server, const std::string& prefix, fs::path root) {
  AddFileRoutes(server, prefix, [root](const std::string& path) { return ReadInside(root, path); });
}

void AddPictureRoutes(httplib::Server& server, const std::string& prefix, fs::path root) {
  AddFileRoutes(server, prefix, [root](const std::string& path) -> std::optional<std::string> {
    if (std::optional<std::string> bytes = ReadInside(root, path)) return bytes;
    constexpr std::string_view PNG = ".png";
    if (!path.ends_with(PNG)) return std::nullopt;
    const std::string source = path.substr(0, path.size() - PNG.size()) + ".svg";
    const std::optional<std::string> svg = ReadInside(root, source);
    if (!svg) return std::nullopt;
    return DrawSvg(*svg, source).EncodePng();
  });
}

void AddMadeFileRoutes(httplib::Server& server, const std::string& prefix, fs::path folder,
                       RecipeFinder find) {
  const auto making = std::make_shared<std::mutex>();
  AddFileRoutes(server, prefix, [=](const std::string& path) -> std::optional<std::string> {
    const std::optional<FileRecipe> recipe = find(path);
    if (!recipe) return std::nullopt;
    return KeptOrMade(folder / path, *recipe, *making);
  });
}
