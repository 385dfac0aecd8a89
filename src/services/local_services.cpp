#include "services/local_services.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/base/log.h"
#include "engine/io/file.h"
#include "framework/hint_movie_address.h"
#include "services/content_server.h"
#include "services/game_server.h"
#include "services/user_stage_server.h"

namespace {

constexpr char LOOPBACK[] = "127.0.0.1";
constexpr char CONTENT_PREFIX[] = "/content";
constexpr char NOTICE_FILES_PREFIX[] = "/notices";
constexpr int WORKER_THREADS = 8;
constexpr std::size_t MAX_REQUEST_BYTES = 4 << 20;

// Gives the server's address.
std::string Bind(httplib::Server& server, int port) {
  // The library's own choice would let a second server share a port that is in use.
  server.set_socket_options([](socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  server.set_tcp_nodelay(true);

  const int bound = port == 0 ? server.bind_to_any_port(LOOPBACK)
                              : (server.bind_to_port(LOOPBACK, port) ? port : -1);
  if (bound < 0) throw IoError(fmt::format("cannot listen on {}:{}", LOOPBACK, port));
  return fmt::format("http://{}:{}", LOOPBACK, bound);
}

void ReportFailure(const httplib::Request& request, httplib::Response& response,
                   std::exception_ptr thrown) {
  response.status = 500;
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& error) {
    WriteLog(LogLevel::Error, fmt::format("local services: {}: {}", request.path, error.what()));
  }
}

std::filesystem::path NoticesFolder(const LocalServicesOptions& options) {
  const std::filesystem::path own = options.data / "notices";
  return FileExists(own / Notices::FILE_NAME) ? own : options.content / "notices";
}

// Answers on a bound server for as long as it lives.
class Listener {
 public:
  explicit Listener(httplib::Server& server) : m_Server(server) {
    m_Server.new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
    m_Server.set_keep_alive_max_count(1);  // an idle connection would hold up the stop for seconds
    m_Server.set_payload_max_length(MAX_REQUEST_BYTES);
    m_Server.set_exception_handler(ReportFailure);
    m_Thread = std::thread([this] {
      m_Server.listen_after_bind();
      m_Ended = true;
    });
    // A stop that came before this would be lost.
    while (!m_Server.is_running() && !m_Ended) std::this_thread::yield();
  }

  ~Listener() {
    m_Server.stop();
    m_Thread.join();
  }

 private:
  httplib::Server& m_Server;
  std::atomic<bool> m_Ended = false;
  std::thread m_Thread;
};

}  // namespace

struct LocalServices::Host {
  explicit Host(const LocalServicesOptions& options)
      : keys(ServiceKeys::LoadOrCreate(options.data / "keys.json")),
        address(Bind(server, options.port)),
        game_server(options.data / "game_server.db", keys,
                    Notices(NoticesFolder(options), address + NOTICE_FILES_PREFIX),
                    {.content_url = address + CONTENT_PREFIX,
                     .clock = options.clock,
                     .transfer_lifetime = options.transfer_lifetime}),
        user_stage_server(options.data / "user_stages.db", options.built_content / "user_stages") {
    user_stage_server.AddRoutes(server);
    game_server.AddRoutes(server);
    AddContentRoutes(server, CONTENT_PREFIX, options.built_content);
    AddContentRoutes(server, NOTICE_FILES_PREFIX, NoticesFolder(options) / "files");
    if (const HintMovieFinder& find = options.find_hint_movie) {
      AddMadeFileRoutes(
          server, HintMovieAddress::FOLDER, options.data / "hint_movies",
          [this, find](const std::string& name) { return find(name, keys.hint_name_key); });
    }
    listener.emplace(server);
  }

  httplib::Server server;
  ServiceKeys keys;
  std::string address;
  GameServer game_server;
  UserStageServer user_stage_server;
  std::optional<Listener> listener;  // last, so that it stops before any service goes
};

LocalServices::LocalServices(const LocalServicesOptions& options)
    : m_Host(std::make_unique<Host>(options)) {}

LocalServices::~LocalServices() = default;

const std::string& LocalServices::Address() const { return m_Host->address; }

Json LocalServices::ClientSettings() const {
  Json settings = m_Host->keys.ToJson();
  settings.Set("game_server", Address());
  settings.Set("user_stage_service", Address() + "/zindocsrv");
  return settings;
}
