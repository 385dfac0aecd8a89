// The category tags that the service defines. Until they have loaded, and if that fails, there are
// none.
#pragma once

#include "engine/scene/action.h"
#include "userstage/service/craft_records.h"

namespace jp::co::vesko::physics::craft::CategoryTagManager {

// Calls back whatever the outcome.
void Initialize(Action<> callback);

const std::vector<CategoryTagData>& GetCategoryTagList();
std::string GetCategoryTagName(int tag_id);  // empty for an unknown tag
int GetCategoryTagID(int index);             // -1 beyond the list

}  // namespace jp::co::vesko::physics::craft::CategoryTagManager
