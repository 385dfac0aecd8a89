#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "resources/asset_information.h"

namespace jp::co::vesko::FileArchiver {

// Unpacks a downloaded pack into its members' files, over several frames if need be.
class PackedAssetInformationExtractor : public Component {
 public:
  static constexpr std::string_view OBJECT_NAME = "PackedAssetInformationExtractor";

  // Made at first use; it goes with the scene.
  static Ref<PackedAssetInformationExtractor> Instance();

  // Reports whether every file was written. An archive that is not whole, or that holds a file
  // which the pack's record does not list, replaces nothing.
  RoutineHandle ExtractArchive(std::string archive,
                               std::shared_ptr<const PackedAssetInformations> pack,
                               Action<bool> report);
};

}  // namespace jp::co::vesko::FileArchiver

using jp::co::vesko::FileArchiver::PackedAssetInformationExtractor;
