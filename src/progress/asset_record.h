#pragma once

#include <memory>

namespace jp::co::trevosk::resman::res {
class AssetInformation;
}

// Names a file to the asset load manager. Null where a record is optional and absent.
using AssetRecord = std::shared_ptr<const jp::co::trevosk::resman::res::AssetInformation>;
