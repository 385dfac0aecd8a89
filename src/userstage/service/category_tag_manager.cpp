/*
 * Keeps the category tags in World state. A load replaces the whole list, and the lookups scan or
 * index that list, so a tag's ID and its position are separate numbers.
 */
#include "userstage/service/category_tag_manager.h"

#include "userstage/service/craft_connect_manager.h"

namespace jp::co::vesko::physics::craft::CategoryTagManager {
namespace {

struct Tags {
  std::vector<CategoryTagData> CategoryTagList;
};

}  // namespace

void Initialize(Action<> callback) {
  CraftConnectManager::Instance()->GetCategoryTag(
      [callback](const std::vector<CategoryTagData>* tags) {
        // Null stores an empty list, which also drops tags from an earlier load. The state is set
        // before the callback, so the callback can already look tags up.
        World::State<Tags>() = tags ? Tags{*tags} : Tags();
        callback();
      });
}

const std::vector<CategoryTagData>& GetCategoryTagList() {
  return World::State<Tags>().CategoryTagList;
}

std::string GetCategoryTagName(int tag_id) {
  const auto& tags = GetCategoryTagList();
  const auto tag = std::ranges::find(tags, tag_id, &CategoryTagData::TagID);
  return tag == tags.end() ? "" : tag->TagName;
}

int GetCategoryTagID(int index) {
  const auto& tags = GetCategoryTagList();
  return index >= 0 && index < std::ssize(tags) ? tags[index].TagID : -1;
}

}  // namespace jp::co::vesko::physics::craft::CategoryTagManager
