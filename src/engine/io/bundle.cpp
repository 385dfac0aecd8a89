/*
 * Packs asset files into one checksummed byte string, reads such strings back, and works out which
 * bundles a bundle needs. FromBytes takes apart what Pack wrote, front to back through one
 * ByteReader, and returns a bundle only once the checksum has matched. Lookups by name go through
 * Find, whose empty answer PathOf turns into a DataError. BundleManifest stands apart: it reads a
 * graph from JSON and walks it.
 */
#include "engine/io/bundle.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/io/bytes.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr std::string_view SIGNATURE = "ZBDL";
constexpr int FORMAT = 2;
constexpr int CRC_FORMAT = 1;
constexpr int MANIFEST_FORMAT = 1;
constexpr Endian ORDER = Endian::Little;

void AppendSized(std::string& bytes, std::string_view part) {
  AppendInt32(bytes, static_cast<std::int32_t>(part.size()), ORDER);
  bytes += part;
}

}  // namespace

ScopedMount::ScopedMount(std::shared_ptr<const AssetSource> source) : m_Source(std::move(source)) {
  Assets::Mount(m_Source);
}

// Runs also when an asset's loading throws, so Bundle::Load leaves no mount behind. Until then
// m_Source keeps the source alive.
ScopedMount::~ScopedMount() { Assets::Unmount(*m_Source); }

std::string Bundle::Pack(const Files& files) {
  std::string bytes(SIGNATURE);
  AppendInt32(bytes, FORMAT, ORDER);
  AppendInt32(bytes, static_cast<std::int32_t>(files.size()), ORDER);
  // The map is sorted, so equal files give equal bytes. One file "a.json" of 2 bytes makes 32: 12
  // of header, 10 for the path, 6 for the content, 4 of checksum.
  for (const auto& [path, content] : files) {
    AppendSized(bytes, path);
    AppendSized(bytes, content);
  }
  AppendInt32(bytes, static_cast<std::int32_t>(Adler32(bytes)), ORDER);
  return bytes;
}

Asset<Bundle> Bundle::FromBytes(std::string_view bytes, const std::string& origin) {
  ByteReader reader(bytes, origin);
  if (reader.Take(SIGNATURE.size()) != SIGNATURE) reader.Fail("not a bundle");
  const int format = reader.Int32(ORDER);
  if (format != FORMAT && format != CRC_FORMAT) reader.Fail("a bundle of an unknown format");
  // Load calls shared_from_this, which throws unless a shared_ptr owns the bundle.
  const auto bundle = std::make_shared<Bundle>();
  bundle->m_Origin = origin;
  for (int count = reader.Int32(ORDER); count > 0; --count) {
    const std::string path(reader.Take(reader.Int32(ORDER)));
    bundle->m_Files[path] = reader.Take(reader.Int32(ORDER));
  }
  // Taken before the stored sum is read, so that it spans just the bytes which that sum covers.
  const std::string_view checked = bytes.substr(0, bytes.size() - reader.Remaining());
  const std::uint32_t sum = format == FORMAT ? Adler32(checked) : Crc32(checked);
  // The stored sum is read first; bytes that remain after it count as damage too.
  if (static_cast<std::uint32_t>(reader.Int32(ORDER)) != sum || reader.Remaining() > 0) {
    reader.Fail("the bundle is damaged");
  }
  return bundle;
}

Asset<Bundle> Bundle::FromFile(const std::filesystem::path& path) {
  return FromBytes(ReadFile(path), path.string());
}

std::optional<std::string> Bundle::Read(const std::string& path) const {
  const auto found = m_Files.find(path);
  if (found == m_Files.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> Bundle::Paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, content] : m_Files) paths.push_back(path);
  return paths;
}

std::optional<std::string> Bundle::Find(std::string_view name) const {
  // A full path sorts before the same path with an ending, so an exact match wins. "Icons" finds
  // "Icons.json" before "Icons.png".
  for (const auto& [path, content] : m_Files) {
    if (path == name || path.substr(0, path.rfind('.')) == name) return path;
  }
  return std::nullopt;
}

std::string Bundle::PathOf(std::string_view name) const {
  const std::optional<std::string> path = Find(name);
  if (!path) throw DataError(fmt::format("{}: no asset \"{}\"", m_Origin, name));
  return *path;
}

Json Bundle::LoadJson(std::string_view name) const {
  const std::string path = PathOf(name);
  return Json::Parse(m_Files.at(path), fmt::format("{}: {}", m_Origin, path));
}

Asset<BundleManifest> BundleManifest::Load(const std::string& path) {
  const Json document = Assets::ReadJson(path);
  if (document["format"] != Json(MANIFEST_FORMAT) || !document["dependencies"].IsObject()) {
    throw DataError(path + ": not a bundle manifest");
  }
  Graph graph;
  for (const auto& [bundle, needs] : document["dependencies"].AsObject()) {
    graph[bundle] = ReadData<std::vector<std::string>>(needs, path);
  }
  return std::make_shared<BundleManifest>(std::move(graph));
}

std::vector<std::string> BundleManifest::AllDependencies(const std::string& bundle) const {
  std::vector<std::string> found{bundle};
  // The list is result and queue in one, walked by index because push_back may move it. If a needs
  // b and c, and b needs d and a, it grows to a, b, c, d. Having the bundle itself in front ends
  // cycles; it is dropped last.
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto needs = m_Dependencies.find(found[i]);
    if (needs == m_Dependencies.end()) continue;
    for (const std::string& need : needs->second) {
      if (std::ranges::find(found, need) == found.end()) found.push_back(need);
    }
  }
  found.erase(found.begin());
  return found;
}

Json BundleManifest::ToJson() const {
  Json::Object graph;
  for (const auto& [bundle, needs] : m_Dependencies) {
    graph.emplace_back(bundle, Json::Array(needs.begin(), needs.end()));
  }
  return Json::Object{{"format", MANIFEST_FORMAT}, {"dependencies", std::move(graph)}};
}

}  // namespace engine
