/*
 * Assembles the local services into one Host that runs from its construction to its destruction.
 * Clients connect to the front door, which passes requests over a Unix socket in a private folder
 * to one HTTP server, whose workers call the game, user stage and content routes. Construction
 * follows the order of Host's members: the front door must be open before its port can form the
 * address that the notices and the game server are given. The routes are added next, and only then
 * does the Listener start to answer.
 */
#include "services/local_services.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/base/log.h"
#include "engine/io/file.h"
#include "framework/hint_movie_address.h"
#include "services/content_server.h"
#include "services/front_door.h"
#include "services/game_server.h"
#include "services/user_stage_server.h"

namespace {

constexpr char LOOPBACK[] = "127.0.0.1";
constexpr char INNER_SOCKET[] = "services.socket";
constexpr char CONTENT_PREFIX[] = "/content";
constexpr char NOTICE_FILES_PREFIX[] = "/notices";
constexpr int WORKER_THREADS = 8;
// Given to both the front door and the server behind, so that the two agree on which bodies are
// too large.
constexpr std::size_t MAX_REQUEST_BYTES = 4 << 20;

// A folder that only this user can enter, for the socket of the server behind the front door.
class PrivateFolder {
 public:
  PrivateFolder() {
    // mkdtemp writes the name it chose over the X's, so it needs a string of its own to change. It
    // makes the folder with access for its owner alone.
    std::string pattern = (std::filesystem::temp_directory_path() / "zindo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw IoError("cannot make a folder for the services' socket");
    m_Path = pattern;
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }

  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

void Bind(httplib::Server& server, const std::filesystem::path& socket) {
  server.set_address_family(AF_UNIX);
  // For AF_UNIX the library takes the host argument as the socket's path, and the 80 opens no TCP
  // port.
  if (!server.bind_to_port(socket.string(), 80)) {
    throw IoError(fmt::format("cannot listen on {}", socket.string()));
  }
}

// Gets what a route's handler lets through, such as a DatabaseError. The client sees only the
// status 500, and the reason goes to the log.
void ReportFailure(const httplib::Request& request, httplib::Response& response,
                   std::exception_ptr thrown) {
  response.status = 500;
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& error) {
    WriteLog(LogLevel::Error, fmt::format("local services: {}: {}", request.path, error.what()));
  }
}

// One file each; a game without its content folder may ask for up to a thousand pages.
std::size_t QuestionCount(const std::filesystem::path& content) {
  constexpr std::size_t MOST_QUESTIONS = 1000 * 20;
  std::error_code missing;
  std::size_t count = 0;
  // With an error code, a folder that cannot be opened gives an empty loop and sets `missing`,
  // which selects the fallback of 20000. A folder that exists but is empty gives 0.
  for (const auto& entry : std::filesystem::directory_iterator(content / "questions", missing)) {
    count += entry.is_regular_file();
  }
  return missing ? MOST_QUESTIONS : count;
}

// After whatever an ended run of the services left half written.
ServiceKeys LoadKeys(const std::filesystem::path& data) {
  RemoveLeftoverWrites(data);
  return ServiceKeys::LoadOrCreate(data / "keys.json");
}

std::filesystem::path NoticesFolder(const LocalServicesOptions& options) {
  const std::filesystem::path own = options.data / "notices";
  // The user's own folder counts only if it holds the notices file. Host asks twice, for the
  // notices and for their pictures, and the same test leads both to one folder.
  return FileExists(own / Notices::FILE_NAME) ? own : options.content / "notices";
}

// Answers on a bound server for as long as it lives.
class Listener {
 public:
  explicit Listener(httplib::Server& server) : m_Server(server) {
    m_Server.new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
    // The front door depends on this too: it takes the closing of the connection as the end of a
    // reply.
    m_Server.set_keep_alive_max_count(1);  // an idle connection would hold up the stop for seconds
    m_Server.set_payload_max_length(MAX_REQUEST_BYTES);
    m_Server.set_exception_handler(ReportFailure);
    m_Thread = std::thread([this] {
      m_Server.listen_after_bind();
      // Lets the constructor's wait end even if listening fails at once and the server never
      // counts as running.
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
      : keys(LoadKeys(options.data)),
        front_door(Open(server, options)),
        address(fmt::format("http://{}:{}", LOOPBACK, front_door->Port())),
        game_server(options.data / "game_server.db", keys,
                    Notices(NoticesFolder(options), address + NOTICE_FILES_PREFIX),
                    {.content_url = address + CONTENT_PREFIX,
                     .clock = options.clock,
                     .transfer_lifetime = options.transfer_lifetime,
                     .questions = QuestionCount(options.content)}),
        user_stage_server(options.data / "user_stages.db", options.built_content / "user_stages") {
    user_stage_server.AddRoutes(server);
    game_server.AddRoutes(server);
    AddContentRoutes(server, CONTENT_PREFIX, options.built_content);
    AddPictureRoutes(server, NOTICE_FILES_PREFIX, NoticesFolder(options) / "files");
    if (const HintMovieFinder& find = options.find_hint_movie) {
      // Copies the finder, because the options may be gone when a request comes. The keys are
      // reached through this, which stays in place as Host is held by pointer.
      AddMadeFileRoutes(
          server, HintMovieAddress::FOLDER, options.data / "hint_movies",
          [this, find](const std::string& name) { return find(name, keys.hint_name_key); });
    }
    // Comes after every route, so no request meets a half filled table and no worker reads it
    // while it changes.
    listener.emplace(server);
  }

  // The front door closes first, so that no request is left waiting for the server behind.
  ~Host() {
    front_door.reset();
    listener.reset();
  }

  // Runs while Host is still being built, so the socket folder and the server must be declared
  // before front_door. Binding first means that the socket is there when the front door passes its
  // first request.
  std::unique_ptr<FrontDoor> Open(httplib::Server& inner, const LocalServicesOptions& options) {
    const std::filesystem::path socket = socket_folder.Path() / INNER_SOCKET;
    Bind(inner, socket);
    return std::make_unique<FrontDoor>(
        socket, FrontDoor::Options{.port = options.port,
                                   .request_deadline = options.request_deadline,
                                   .max_request_bytes = MAX_REQUEST_BYTES});
  }

  PrivateFolder socket_folder;
  httplib::Server server;
  ServiceKeys keys;
  std::unique_ptr<FrontDoor> front_door;
  std::string address;
  GameServer game_server;
  UserStageServer user_stage_server;
  std::optional<Listener> listener;  // last, so that it stops before any service goes
};

LocalServices::LocalServices(const LocalServicesOptions& options)
    : m_Host(std::make_unique<Host>(options)) {}

// Defaulted here, where Host is complete, as the unique_ptr needs in order to delete it.
LocalServices::~LocalServices() = default;

const std::string& LocalServices::Address() const { return m_Host->address; }

// Adds the two service addresses to the keys' Json. They carry the port really taken, which
// matters when the options asked for any free one.
Json LocalServices::ClientSettings() const {
  Json settings = m_Host->keys.ToJson();
  settings.Set("game_server", Address());
  settings.Set("user_stage_service", Address() + "/zindocsrv");
  return settings;
}
