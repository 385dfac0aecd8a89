#include "services/content_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "engine/base/log.h"
#include "engine/graphics/artwork.h"
#include "engine/io/file.h"
#include "services/front_door.h"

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

// Answers with a safe relative path only.
using PathAnswer = std::function<void(const std::string& path, httplib::Response& response)>;

void AddPathRoutes(httplib::Server& server, const std::string& prefix, PathAnswer answer) {
  // Bounded, because the pattern matcher takes stack for every character.
  server.Get(prefix + "/+(.{1,512})",
             [answer](const httplib::Request& request, httplib::Response& response) {
               const std::string path = request.matches[1];
               if (IsSafeRelativePath(path)) {
                 answer(path, response);
               } else {
                 response.status = 404;
               }
             });
}

// Makes files one at a time on a thread of its own, so that a file being made holds none of the
// server's workers: a request for a file not yet made is told to come back (FrontDoor::COME_BACK),
// and the front door asks again for its client, who sees only the one long request.
class Maker {
 public:
  Maker(fs::path folder, RecipeFinder find)
      : m_Folder(std::move(folder)), m_Find(std::move(find)), m_Thread([this] { MakeAll(); }) {}
  Maker(const Maker&) = delete;
  Maker& operator=(const Maker&) = delete;
  // Waits for the file being made, and drops the others.
  ~Maker() {
    {
      const std::lock_guard lock(m_Mutex);
      m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
  }

  void Answer(const std::string& path, httplib::Response& response) {
    const std::optional<FileRecipe> recipe = m_Find(path);
    if (!recipe) {
      response.status = 404;
      return;
    }
    const fs::path editions = m_Folder / path;
    std::optional<std::string> kept = ReadInside(editions, recipe->edition);
    if (!kept) {
      const std::unique_lock lock(m_Mutex);
      if (m_Failed.erase({path, recipe->edition})) {
        response.status = 500;
        return;
      }
      if (!m_Wanted.contains(path) && !(kept = ReadInside(editions, recipe->edition))) {
        m_Wanted.insert(path);
        m_Queue.push_back({path, *recipe});
        m_Wake.notify_one();
      }
    }
    if (kept) {
      response.set_content(*kept, "application/octet-stream");
    } else {
      response.status = 503;
      response.set_header(FrontDoor::COME_BACK, "1");
    }
  }

 private:
  struct Order {
    std::string path;
    FileRecipe recipe;
  };

  void MakeAll() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
      m_Wake.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
      if (m_Stopping) return;
      const Order order = std::move(m_Queue.front());
      m_Queue.pop_front();
      lock.unlock();
      bool made = false;
      try {
        const std::string bytes = order.recipe.make();
        const fs::path editions = m_Folder / order.path;
        fs::remove_all(editions);
        WriteFile(editions / order.recipe.edition, bytes);
        made = true;
      } catch (const std::exception& error) {
        WriteLog(LogLevel::Error, fmt::format("cannot make {}: {}", order.path, error.what()));
      }
      lock.lock();
      if (!made) m_Failed.insert({order.path, order.recipe.edition});
      m_Wanted.erase(order.path);
    }
  }

  const fs::path m_Folder;
  const RecipeFinder m_Find;
  std::mutex m_Mutex;  // for the members that follow, but the thread
  std::condition_variable m_Wake;
  bool m_Stopping = false;
  std::deque<Order> m_Queue;
  std::set<std::string> m_Wanted;                          // queued or being made
  std::set<std::pair<std::string, std::string>> m_Failed;  // path and edition, until told once
  std::thread m_Thread;
};

}  // namespace

void AddContentRoutes(httplib::Server& server, const std::string& prefix, fs::path root) {
  AddPathRoutes(server, prefix, [root](const std::string& path, httplib::Response& response) {
    if (const std::optional<std::string> bytes = ReadInside(root, path)) {
      response.set_content(*bytes, "application/octet-stream");
    } else {
      response.status = 404;
    }
  });
}

void AddPictureRoutes(httplib::Server& server, const std::string& prefix, fs::path root) {
  AddPathRoutes(server, prefix, [root](const std::string& path, httplib::Response& response) {
    std::optional<std::string> bytes = ReadInside(root, path);
    constexpr std::string_view PNG = ".png";
    if (!bytes && path.ends_with(PNG)) {
      const std::string source = path.substr(0, path.size() - PNG.size()) + ".svg";
      if (const std::optional<std::string> svg = ReadInside(root, source)) {
        bytes = DrawSvg(*svg, source).EncodePng();
      }
    }
    if (bytes) {
      response.set_content(*bytes, "application/octet-stream");
    } else {
      response.status = 404;
    }
  });
}

void AddMadeFileRoutes(httplib::Server& server, const std::string& prefix, fs::path folder,
                       RecipeFinder find) {
  const auto maker = std::make_shared<Maker>(std::move(folder), std::move(find));
  AddPathRoutes(server, prefix, [maker](const std::string& path, httplib::Response& response) {
    maker->Answer(path, response);
  });
}
