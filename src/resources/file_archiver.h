// The packed-archive format. Its integers are signed, 32 bits wide and big-endian:
//
//   count   count x (size, name length, name in UTF-8)   the files' bytes, in the same order
//
// Reading throws DataError unless the archive is whole; anything on disk may throw IoError.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/asset_information.h"

namespace jp::co::vesko::FileArchiver {

constexpr std::size_t SPLIT_SIZE = 1 << 20;
constexpr std::size_t MAX_FILE_SIZE = 2'147'483'647;
constexpr std::string_view SPLIT_PATH = "split/";

using Paths = std::vector<std::filesystem::path>;

struct ArchiveFileInfo {
  std::string FileName;
  std::string_view data;  // a view of the archive, or of the source
};

std::string WriteArchive(std::span<const ArchiveFileInfo> files);
// Refuses a name that is not a safe relative path.
std::vector<ArchiveFileInfo> ReadArchive(std::string_view archive, const std::string& origin);

// Names each entry after its source, without the folder. Gives the files written: the archive, or
// its parts if it was split.
Paths CreateArchive(const std::filesystem::path& archive, const Paths& sources, bool split = false);
// Into `folder`, or beside the archive. Gives the files written.
Paths ExtractToFile(const std::filesystem::path& archive, const std::filesystem::path& folder = {});
Paths ExtractToFile(const Paths& parts, const std::filesystem::path& folder);

// Writes "split/0000_<name>", "split/0001_<name>"... beside the file, each led by its number.
Paths SplitFile(const std::filesystem::path& file, std::size_t part_size = SPLIT_SIZE);
// The parts may be given in any order, but none may be missing.
void RebuildArchive(const std::filesystem::path& archive, const Paths& parts);

namespace PackedAssetInformationsArchiver {

// The archive of a pack whose members' files lie under `resource_folder`.
std::string ArchiveFiles(const std::filesystem::path& resource_folder,
                         const PackedAssetInformations& pack);

}  // namespace PackedAssetInformationsArchiver
}  // namespace jp::co::vesko::FileArchiver

namespace FileArchiver = jp::co::vesko::FileArchiver;
