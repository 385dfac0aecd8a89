// Composes the master data from its sources under content/.
//
// master/stages.json is the master data without its questions: the pages, their pictures and music,
// and how they open. Page n holds questions 20n - 19 to 20n, whose titles come from
// questions/NNNN.json. A question without a file keeps its slot, untitled and with no scene, so
// that a page can be built up gradually.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/json.h"

// The document that StageComposition::Parse reads, with every asset as a path under content/ and no
// thumbnails. Needs no world. Throws IoError, or DataError naming the file.
Json ComposeMasterData(const std::filesystem::path& content_folder);
// The same for pages written as master/stages.json is, but elsewhere.
Json ComposeMasterData(const std::filesystem::path& content_folder, Json stages,
                       const std::string& origin);

// "questions/0007.json"
std::string QuestionFilePath(int question_uid);
