// Assets: read-only data, loaded by path and shared by everyone who uses it.
//
// A path such as "art/ball.svg" is looked up in the mounted sources, newest first, and then in the
// built-in folder. A kind of asset is a class with
//   static Asset<T> Load(const std::string& path);  // reads through Assets::Read, throws DataError
// and, if scene data may also spell one out in place,
//   static Asset<T> FromJson(const Json& value, FieldReader& reader);
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/scene/describe.h"

inline namespace engine {

template <class T>
using Asset = std::shared_ptr<const T>;

// Files from somewhere other than the built-in folder, such as a downloaded bundle.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
};

// Mounts and the cache belong to the current world.
class Assets {
 public:
  // Cached. Throws DataError when the file is missing or malformed.
  template <class T>
  static Asset<T> Load(const std::string& path) {
    if (auto cached = Cached(typeid(T), path)) return std::static_pointer_cast<const T>(cached);
    Asset<T> asset = T::Load(path);
    Cache(typeid(T), path, asset);
    return asset;
  }

  // A path that is absolute or holds ".." names nothing.
  static std::optional<std::string> TryRead(const std::string& path);
  static std::string Read(const std::string& path);
  // "file.json#key" reads one member of the file's top object.
  static Json ReadJson(const std::string& path);

  static void Mount(std::shared_ptr<const AssetSource> source);
  static void Unmount(const AssetSource& source);

  // Drops the cached assets that nothing else holds.
  static void UnloadUnused();

 private:
  static std::shared_ptr<const void> Cached(std::type_index type, const std::string& path);
  static void Cache(std::type_index type, const std::string& path, std::shared_ptr<const void>);
};

template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
  static void Read(Asset<T>& field, const Json& value, FieldReader& reader) {
    if (value.IsNull()) {
      field = nullptr;
    } else if constexpr (requires { T::FromJson(value, reader); }) {
      field = value.IsString() ? Assets::Load<T>(value.AsString()) : T::FromJson(value, reader);
    } else {
      field = Assets::Load<T>(value.AsString());
    }
  }
};

}  // namespace engine
