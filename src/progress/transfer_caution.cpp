/*
 * Reads the caution texts from XML into lists by group, and replaces the shared instance's table
 * only once every entry has been read.
 */
#include "progress/transfer_caution.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/io/xml.h"
#include "engine/scene/world.h"
#include "progress/stored_forms.h"

SavedataTransferCaution& SavedataTransferCaution::GetInstance() {
  return World::State<SavedataTransferCaution>();
}

void SavedataTransferCaution::InitTransferCautionString(std::string_view xml) {
  const XmlElement document = XmlElement::Parse(xml, FILE_PATH);
  // Collected in a local map, so that an exception on a late entry leaves CautionText as it was.
  std::map<std::string, std::vector<CautionString>> groups;
  for (const XmlElement* entry : document.FindAll("entry")) {
    const std::string group = entry->ChildText("group");
    CautionString& caution = groups[group].emplace_back();
    try {
      caution.Index = ParseDecimal(entry->ChildText("index"));
    } catch (const DataError& error) {
      // ParseDecimal can't know where its text came from, so the file and group are added here.
      throw DataError(fmt::format("{}: group {}: index: {}", FILE_PATH, group, error.what()));
    }
    caution.StringColor = entry->ChildText("color");
    for (const char* language : {"ja", "en"}) caution.String[language] = entry->ChildText(language);
  }
  for (auto& [group, cautions] : groups) {
    // A stable sort keeps entries with equal indexes in file order.
    std::ranges::stable_sort(cautions, {}, &CautionString::Index);
  }
  CautionText = std::move(groups);
}
