/*
 * Decides whether a loaded asset can be used, and clears handles.
 */
#include "resources/game_asset.h"

namespace jp::co::trevosk::resman::res {

bool GameAsset::Available() const {
  const bool has_object = !std::holds_alternative<std::monostate>(Asset) || !AllAssets.empty();
  return has_object && Finished && Result == AssetErrorCode::NONE;
}

// Every field but Protect returns to its default, RefCount included.
void GameAsset::Reset() { *this = GameAsset{.Protect = Protect}; }

void GameAsset::Dispose() {
  if (!Protect) Reset();
}

}  // namespace jp::co::trevosk::resman::res
