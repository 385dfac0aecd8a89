// A sample user stage as its author writes it, under content/user_stages/:
//   {"id": 7, "featured": true, "ja": {"title": "...", "description": "..."},
//    "document": {...}, "solution": {"strokes": []}}
// The solution's frames count from when the parts are let go.
#pragma once

#include "app/question_file.h"

namespace UserStageFile {

// "user_stages/007.json"
std::string PathOf(int id);
// Of all the samples, rising.
std::vector<int> Ids();

// A question that hosts the sample and has its solution, for whatever plays and proves questions.
// Throws DataError or IoError.
QuestionFile AsQuestion(int id);

}  // namespace UserStageFile
