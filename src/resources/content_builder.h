// Turns content/ into what the content server serves:
//
//   - a bundle for each file that a page of the master data names, if it lies in one of the
//     "pageFolders" of bundles.json. A question's bundle holds its scene and not its solution;
//   - a thumbnail for each question;
//   - one pack a page, of the bundles that no other page uses;
//   - the master data, with its paths replaced by the records of those bundles;
//   - the "bundles" of bundles.json, each under the name of its record in records.json:
//       "AssetInformation/Shop": {"files": {"<path in the bundle>": "<path under content/>"},
//                                 "needs": ["<another record's name>"]}
//   - the sample user stages, for their service: with thumbnails and without solutions;
//   - the manifest, and the catalogue with every file's size and CRC-32.
//
// The same sources give the same bytes, and a file is only written when its bytes have changed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ThumbnailJob {
  int number = 0;              // of a question or a user stage
  std::filesystem::path file;  // to be written
};

struct ContentBuildOptions {
  std::filesystem::path content;
  std::filesystem::path output;  // holds nothing else afterwards
  std::filesystem::path cache;   // nor does this: it keeps the thumbnails between builds

  // Gets the questions whose scenes, or files that those name, have changed. Without it there are
  // no thumbnails.
  std::function<void(const std::vector<ThumbnailJob>&)> render_thumbnails;
  // What else shapes them: texts, and paths under content/. A change renders them all again.
  std::vector<std::string> thumbnail_inputs;
  // The same two for the sample user stages, whose files are JSON: members to add to the document.
  std::function<void(const std::vector<ThumbnailJob>&)> render_user_stages;
  std::vector<std::string> user_stage_inputs;
};

struct ContentBuildResult {
  int files = 0;
  int written = 0;
  int thumbnails_rendered = 0;
};

// Throws DataError or IoError.
ContentBuildResult BuildContent(const ContentBuildOptions& options);
