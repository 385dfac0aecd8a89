#include "services/content_server.h"

#include <httplib.h>

#include <mutex>

#include "engine/base/log.h"
#include "engine/io/file.h"

namespace {

namespace fs = std::filesystem;

// Nothing unless `path`, with its links followed, is a file inside `root`.
std::optional<std::string> ReadInside(const fs::path& root, const std::string& path) {
  std::error_code error;
  const fs::path real_root = fs::canonical(root, error);
  if (error) return std::nullopt;
  const fs::path file = fs::canonical(real_root / path, error);
  if (error || !FileExists(file)) return std::nullopt;
  if (!IsSafeRelativePath(file.lexically_relative(real_root).string())) return std::nullopt;
  return TryReadFile(file);
}

class ContentServer {
 public:
  explicit ContentServer(ContentServerOptions options) : m_Options(std::move(options)) {}

  void Answer(const std::string& path, httplib::Response& response) {
    try {
      std::optional<std::string> bytes = Find(path);
      response.status = bytes ? 200 : 404;
      if (!bytes) return;
      response.body = std::move(*bytes);
      response.set_header("Content-Type", "application/octet-stream");
    } catch (const std::exception& error) {
      WriteLog(LogLevel::Error, std::string("The content server: ") + error.what());
      response.status = 500;
    }
  }

 private:
  std::optional<std::string> Find(const std::string& path) {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::optional<std::string> bytes = ReadInside(m_Options.root, path);
    if (bytes || !m_Options.make_missing) return bytes;

    const std::lock_guard lock(m_MakerMutex);
    if ((bytes = ReadInside(m_Options.made_root, path))) return bytes;
    bytes = m_Options.make_missing(path);
    if (bytes && !m_Options.made_root.empty()) WriteFile(m_Options.made_root / path, *bytes);
    return bytes;
  }

  const ContentServerOptions m_Options;
  std::mutex m_MakerMutex;
};

}  // namespace

void AddContentRoutes(httplib::Server& server, ContentServerOptions options) {
  // Bounded, because the pattern matcher takes stack for every character.
  const std::string pattern = options.prefix + "/+(.{1,512})";
  const auto content = std::make_shared<ContentServer>(std::move(options));
  server.Get(pattern, [content](const httplib::Request& request, httplib::Response& response) {
    content->Answer(request.matches[1], response);
  });
}
