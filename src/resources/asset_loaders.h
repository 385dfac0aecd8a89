// A loader fills one GameAsset. The load manager makes it on an object of its own, calls Load when
// its turn has come, and destroys it once the handle is finished. No failure leaves a loader as an
// exception: it ends in the handle's Result.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "resources/game_asset.h"

namespace jp::co::trevosk::resman::res::loader {

class AbstractAssetLoader : public Component {
 public:
  // A loader for `info` on a new object under `parent`.
  template <class Loader>
  static Ref<Loader> Create(std::string name, SceneObject& parent, const AssetInformation& info) {
    const Ref<Loader> loader = SceneObject::Create(std::move(name), parent)->AddComponent<Loader>();
    loader->SetAssetInformation(info);
    return loader;
  }

  virtual void Load() = 0;
  void Dispose() { Object().Destroy(); }

  const GameAssetPtr& GetAsset() const { return m_Asset; }
  // The loader keeps its own outcome: the handle is reset when its last user lets go.
  bool IsFinished() const { return m_Finished; }
  AssetErrorCode GetResult() const { return m_Result; }
  void SetAssetInformation(const AssetInformation& info);
  const AssetInformation& GetAssetInformation() const { return m_Information; }

 protected:
  void Finish(AssetErrorCode result);
  void Fail(AssetErrorCode result, std::string_view message);
  void LoadBuiltIn();
  // Takes the record's asset out of the bundle, with its dependencies at hand, and finishes.
  Routine LoadAssetFromAssetBundle(Asset<Bundle> bundle, std::vector<Asset<Bundle>> dependencies);
  // The record's file, downloaded or shipped. When there is none, fails and gives null.
  Asset<Bundle> OpenDownloadedBundle();
  Asset<Bundle> OpenStreamingBundle();

 private:
  GameAssetPtr m_Asset = std::make_shared<GameAsset>();
  AssetInformation m_Information;
  AssetErrorCode m_Result = AssetErrorCode::NONE;
  bool m_Finished = false;
};

// Loads from the built-in folder, inside Load.
class LocalAssetLoader final : public AbstractAssetLoader {
 public:
  void Load() override { LoadBuiltIn(); }
};

// Loads from the built-in folder in its first frames, without waiting for its turn.
class LocalAssetAsyncLoader final : public AbstractAssetLoader {
 public:
  void Load() override {}

 private:
  void Update() override;

  bool m_Requested = false;
};

// Starts its routine in the first update after Load.
class RoutineLoader : public AbstractAssetLoader {
 public:
  void Load() override { m_RoutineForLoadReady = true; }

 private:
  void Update() override;
  virtual Routine Run() = 0;

  bool m_RoutineForLoadReady = false;
};

class StreamingAssetsLoader final : public RoutineLoader {
 private:
  Routine Run() override;
};

// Opens a bundle that another one needs. Its handle's asset is that bundle.
class DependencyAssetbundleLoader final : public RoutineLoader {
 private:
  Routine Run() override;
};

// Loads from a downloaded bundle, after opening those that the manifest says it needs.
class DownloadedAssetLoader final : public RoutineLoader {
 public:
  void Load() override;

 private:
  Routine Run() override;

  std::vector<Ref<DependencyAssetbundleLoader>> m_DependenciesLoader;
};

}  // namespace jp::co::trevosk::resman::res::loader
