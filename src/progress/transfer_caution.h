// The cautions shown around a data transfer, from "SaveTransfer.xml". Groups "0" to "4" are the
// paragraphs of the caution dialog, and CHECK_KEY is the question asked before a code is issued.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct CautionString {
  int Index = 0;
  std::string StringColor;                    // anything but "WHITE" is shown in red
  std::map<std::string, std::string> String;  // under "ja" and "en"
};

class SavedataTransferCaution {
 public:
  static constexpr char FILE_PATH[] = "texts/SaveTransfer.xml";
  static constexpr char CHECK_KEY[] = "88";

  static SavedataTransferCaution& GetInstance();

  // From the file's text. Throws DataError, with nothing changed, when it is malformed.
  void InitTransferCautionString(std::string_view xml);

  std::map<std::string, std::vector<CautionString>> CautionText;  // each group sorted by Index
};
