// A bundle is a few asset files packed into one, for download. Its integers are little-endian:
//
//   "ZBDL"  format  count  count x (path length, path, size, bytes)  checksum of all before it
//
// The checksum is Adler-32 in format 2. Format 1 ended with the CRC-32 of all before it, which
// made the CRC-32 of every whole bundle one and the same number, so that a catalogue's CRC could
// tell neither editions nor bundles apart. Format 1 is still read, as games have it stored.
//
// An asset is named by its file's path without the ending: "General" is "General.json". What an
// asset refers to is looked for in the bundle while the asset loads, and otherwise in the built-in
// folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/assets.h"

inline namespace engine {

// Keeps a source mounted for as long as it lives. Not to be held across frames.
class ScopedMount {
 public:
  explicit ScopedMount(std::shared_ptr<const AssetSource> source);
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;
  ~ScopedMount();

 private:
  std::shared_ptr<const AssetSource> m_Source;
};

class Bundle final : public AssetSource, public std::enable_shared_from_this<Bundle> {
 public:
  using Files = std::map<std::string, std::string>;  // path to bytes

  static std::string Pack(const Files& files);
  // Throws DataError, naming `origin`.
  static Asset<Bundle> FromBytes(std::string_view bytes, const std::string& origin);
  // Throws IoError or DataError.
  static Asset<Bundle> FromFile(const std::filesystem::path& path);

  std::optional<std::string> Read(const std::string& path) const override;
  std::vector<std::string> Paths() const;
  // The path of the asset's file, if the bundle has it.
  std::optional<std::string> Find(std::string_view name) const;

  // Both throw DataError when the asset is missing or malformed.
  template <class T>
  Asset<T> Load(std::string_view name) const {
    const ScopedMount mount(shared_from_this());
    return T::Load(PathOf(name));
  }
  Json LoadJson(std::string_view name) const;

 private:
  std::string PathOf(std::string_view name) const;

  std::string m_Origin;
  Files m_Files;
};

// Which bundles need which others, by their lower-case paths:
//   {"format": 1, "dependencies": {"ui/shop.uiobj": ["sprite/icons.spr"]}}
class BundleManifest {
 public:
  using Graph = std::map<std::string, std::vector<std::string>>;

  static Asset<BundleManifest> Load(const std::string& path);

  explicit BundleManifest(Graph dependencies = {}) : m_Dependencies(std::move(dependencies)) {}

  // Direct and indirect, nearest first, each once.
  std::vector<std::string> AllDependencies(const std::string& bundle) const;
  Json ToJson() const;

 private:
  Graph m_Dependencies;
};

}  // namespace engine
