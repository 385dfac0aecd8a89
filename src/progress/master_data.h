// Composes the master data from its sources under content/.
//
// master/stages.json lists the pages, their pictures and music, and how they open. Page n holds
// questions 20n - 19 to 20n, whose titles come from questions/NNNN.json. A question without a file
// keeps its slot, untitled and with no scene or thumbnail, so that pages can be built up gradually.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/json.h"

// A file that the master data refers to.
struct MasterAsset {
  enum class Kind {
    Question,   // `source` is the question's file; its "scene" is the template
    Thumbnail,  // `source` is the question's file, to be rendered
    Sprite,
    Audio,
  };

  Kind kind = Kind::Sprite;
  std::string source;  // relative to content/: "questions/0007.json"
  int stage_uid = 0;   // the page that uses it. Pages share music.
};

// Gives the asset record, as data, under which the game will load the file; null leaves it out.
using MasterAssetLocator = std::function<Json(const MasterAsset&)>;

// Every file stays where it is, as a built-in asset, and there are no thumbnails.
Json LocateBuiltIn(const MasterAsset& asset);

// The document that StageComposition::Parse reads. Throws DataError, naming the file and the place.
Json ComposeMasterData(const std::filesystem::path& content_folder,
                       const MasterAssetLocator& locate = LocateBuiltIn);

// "questions/0007.json"
std::string QuestionFilePath(int question_uid);
