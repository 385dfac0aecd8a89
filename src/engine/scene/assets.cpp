/*
 * Finds the text of an asset by its path and keeps the current world's loaded assets. The reading
 * calls all end in TryRead, which answers an absent file with nullopt; Read and, through it,
 * ReadJson turn that into a DataError. Load, in the header, asks Cached first and hands what it
 * loaded to Cache. Mounts and cached assets share one Library in the world's state.
 */
#include "engine/scene/assets.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/error.h"
#include "engine/scene/world.h"

inline namespace engine {
namespace {

struct Library {
  std::vector<std::shared_ptr<const AssetSource>> sources;  // newest first
  // The type is part of the key, so one path loaded as two kinds has two entries and the cast in
  // Load fits.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

}  // namespace

std::optional<std::string> Assets::TryRead(const std::string& path) {
  // This tests the text alone, so a name such as "a..b" is refused too, and no source is asked for
  // it.
  if (path.starts_with('/') || path.find("..") != path.npos) return std::nullopt;
  for (const auto& source : World::State<Library>().sources) {
    if (auto content = source->Read(path)) return content;
  }
  const std::filesystem::path file = World::Current().Options().assets / path;
  std::error_code ignored;
  // The overload with an error code answers false where the other would throw.
  if (!std::filesystem::is_regular_file(file, ignored)) return std::nullopt;
  std::ostringstream content;
  content << std::ifstream(file, std::ios::binary).rdbuf();
  return std::move(content).str();
}

std::string Assets::Read(const std::string& path) {
  std::optional<std::string> content = TryRead(path);
  if (!content) throw DataError(path + ": no such file");
  return std::move(*content);
}

Json Assets::ReadJson(const std::string& path) {
  const std::size_t hash = path.find('#');
  // "a.json#key" gives the file "a.json" and the member "key". Without a '#', npos makes substr
  // take the whole path.
  const std::string file = path.substr(0, hash);
  Json document = Json::Parse(Read(file), file);
  if (hash == path.npos) return document;
  Json* member = document.Find(path.substr(hash + 1));
  if (!member) throw DataError(path + ": no such member");
  return std::move(*member);
}

// The cache is left alone, so a path that was already loaded keeps its old asset.
void Assets::Mount(std::shared_ptr<const AssetSource> source) {
  auto& sources = World::State<Library>().sources;
  sources.insert(sources.begin(), std::move(source));
}

void Assets::Unmount(const AssetSource& source) {
  std::erase_if(World::State<Library>().sources,
                [&](const auto& mounted) { return mounted.get() == &source; });
}

void Assets::UnloadUnused() {
  // A count of one means that the cache is the sole holder. The loop ends with a pass that erases
  // nothing.
  auto& cache = World::State<Library>().cache;
  // Dropping one asset can leave those it held unused.
  while (std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; })) {
  }
}

std::shared_ptr<const void> Assets::Cached(std::type_index type, const std::string& path) {
  const auto& cache = World::State<Library>().cache;
  const auto found = cache.find({type, path});
  return found == cache.end() ? nullptr : found->second;
}

void Assets::Cache(std::type_index type, const std::string& path,
                   std::shared_ptr<const void> asset) {
  World::State<Library>().cache[{type, path}] = std::move(asset);
}

}  // namespace engine
