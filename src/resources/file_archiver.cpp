/*
 * Builds packed archives, reads them back, and cuts files into numbered parts that can be joined
 * again. Creation collects pairs of name and path, which ArchiveOf loads and WriteArchive lays
 * out. ReadArchive returns views into the caller's bytes, so those must outlive its result.
 * Whatever starts from parts goes through Join first.
 */
#include "resources/file_archiver.h"

#include <fmt/format.h>

#include <deque>
#include <map>

#include "engine/base/error.h"
#include "engine/io/bytes.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "framework/debug.h"

namespace fs = std::filesystem;

namespace jp::co::vesko::FileArchiver {
namespace {

// The cast narrows, so the value must fit a signed 32-bit integer; WriteArchive checks this for
// file sizes.
void AppendInt(std::string& bytes, std::size_t value) {
  AppendInt32(bytes, static_cast<std::int32_t>(value), Endian::Big);
}

struct Source {
  std::string name;
  fs::path path;
};

std::string ArchiveOf(const std::vector<Source>& sources) {
  // A deque, because it does not move its elements as it grows: `files` holds views of these
  // strings, which a growing vector could leave dangling.
  std::deque<std::string> contents;
  std::vector<ArchiveFileInfo> files;
  for (const Source& source : sources) {
    files.push_back({source.name, contents.emplace_back(ReadFile(source.path))});
  }
  return WriteArchive(files);
}

Paths Extract(std::string_view archive, const std::string& origin, const fs::path& folder) {
  FileBatch batch;
  Paths written;
  // ReadArchive has gone through the whole archive before the first Add, so a broken one puts
  // nothing in the batch.
  for (const ArchiveFileInfo& file : ReadArchive(archive, origin)) {
    batch.Add(written.emplace_back(folder / file.FileName), file.data);
  }
  batch.Commit();
  return written;
}

std::string Join(const Paths& parts) {
  if (parts.empty()) throw UsageError("Too few arguments to function.");
  std::map<int, std::string> slices;
  for (const fs::path& part : parts) {
    const std::string bytes = ReadFile(part);
    ByteReader reader(bytes, part.string());
    const int number = reader.Int32(Endian::Big);
    // Two parts with the same number leave one slice, and so a gap: the numbers 0, 1, 1 fail below
    // because part 2 is missing.
    slices[number] = reader.Take(reader.Remaining());
  }
  std::string joined;
  for (int number = 0; number < std::ssize(parts); ++number) {
    if (!slices.contains(number)) {
      throw DataError(fmt::format("{}: part {} is missing", parts.front().string(), number));
    }
    joined += slices[number];
  }
  return joined;
}

}  // namespace

// Files "a" of 3 bytes and "bc" of 5 give a header of 4 + 9 + 10 = 23 bytes and an archive of 31.
// No offsets are stored, so both loops must keep the same order.
std::string WriteArchive(std::span<const ArchiveFileInfo> files) {
  std::string archive;
  AppendInt(archive, files.size());
  for (const ArchiveFileInfo& file : files) {
    if (file.data.size() >= MAX_FILE_SIZE) throw DataError("Can not support file size over 2GB.");
    AppendInt(archive, file.data.size());
    AppendInt(archive, file.FileName.size());
    archive += file.FileName;
  }
  for (const ArchiveFileInfo& file : files) archive += file.data;
  return archive;
}

std::vector<ArchiveFileInfo> ReadArchive(std::string_view archive, const std::string& origin) {
  ByteReader reader(archive, origin);
  const int count = reader.Int32(Endian::Big);
  if (count < 0) reader.Fail("a negative number of files");
  std::vector<ArchiveFileInfo> files;
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    sizes.push_back(reader.Int32(Endian::Big));
    const std::string_view name = reader.Take(reader.Int32(Endian::Big));
    if (!IsSafeRelativePath(name)) reader.Fail(fmt::format("file {} has an unsafe name", i));
    files.push_back({std::string(name)});
  }
  // The contents start only after the last name, so they need a second pass with the sizes kept
  // from the first.
  for (int i = 0; i < count; ++i) files[i].data = reader.Take(sizes[i]);
  return files;
}

Paths CreateArchive(const fs::path& archive, const Paths& sources, bool split) {
  std::vector<Source> named;
  for (const fs::path& source : sources) named.push_back({source.filename(), source});
  WriteFile(archive, ArchiveOf(named));
  // SplitFile reads the archive back from disk, so it must be written first; it stays there beside
  // its parts.
  return split ? SplitFile(archive) : Paths{archive};
}

Paths ExtractToFile(const fs::path& archive, const fs::path& folder) {
  return Extract(ReadFile(archive), archive, folder.empty() ? archive.parent_path() : folder);
}

Paths ExtractToFile(const Paths& parts, const fs::path& folder) {
  const std::string archive = Join(parts);
  return Extract(archive, parts.front(), folder);
}

Paths SplitFile(const fs::path& file, std::size_t part_size) {
  const std::string bytes = ReadFile(file);
  const fs::path folder = file.parent_path() / SPLIT_PATH;
  // Clears the parts of earlier splits, including those of other files in the same folder.
  fs::remove_all(folder);
  Paths parts;
  // A file of 2,500,000 bytes gives two parts of 1,048,576 and one of 402,848, each with 4 more
  // for its number. An empty file gives none. A part_size of 0 would never end.
  for (std::size_t offset = 0; offset < bytes.size(); offset += part_size) {
    std::string part;
    AppendInt(part, parts.size());
    part.append(bytes, offset, part_size);
    parts.push_back(folder / fmt::format("{:04}_{}", parts.size(), file.filename().string()));
    WriteFile(parts.back(), part);
  }
  return parts;
}

void RebuildArchive(const fs::path& archive, const Paths& parts) {
  WriteFile(archive, Join(parts));
}

std::string PackedAssetInformationsArchiver::ArchiveFiles(const fs::path& resource_folder,
                                                          const PackedAssetInformations& pack) {
  Debug::Log("Archive: " + pack.assetPath);
  std::vector<Source> sources;
  for (const AssetInformation& member : pack.assetList) {
    // The entry keeps the case of the record's path, while the file on disk is looked up in lower
    // case.
    sources.push_back({member.assetPath, resource_folder / ToLower(member.assetPath)});
  }
  return ArchiveOf(sources);
}

}  // namespace jp::co::vesko::FileArchiver
