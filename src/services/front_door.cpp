/*
 * Relays each client's single request from a loopback TCP port to a Unix socket and carries the
 * reply back. One thread runs AcceptAll, which gives every accepted client a Connection with its
 * own thread; there Read checks and rewrites the request, and Pass repeats Exchange until a reply
 * comes without the COME_BACK header. The threads share the list of connections under State's
 * mutex, and each Connection guards its stop flag and inner socket with a mutex of its own.
 * Shutting down needs an order: the acceptor is woken and joined first, so the list can no longer
 * grow while its connections are stopped and joined.
 */
#include "services/front_door.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/io/encoding.h"
#include "engine/io/file.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char LOOPBACK[] = "127.0.0.1";
constexpr int BACKLOG = 128;  // a burst of clients is taken without their having to retry
constexpr std::size_t MAX_HEAD_BYTES = 16 << 10;
constexpr std::chrono::seconds REPLY_DEADLINE{30};    // for a client to take its reply
constexpr std::chrono::minutes SERVICE_DEADLINE{10};  // for the server behind to answer
// One pass per pause means at most about 6000 passes of a request within the ten minutes of
// SERVICE_DEADLINE.
constexpr std::chrono::milliseconds COME_BACK_PAUSE{100};
constexpr std::string_view HEAD_END = "\r\n\r\n";
constexpr std::string_view LINE_END = "\r\n";

// Owns a descriptor, with -1 for none. It cannot be copied, because a second owner would close the
// same number again, and by then another thread might have been given that number.
class Fd {
 public:
  explicit Fd(int fd = -1) : m_Fd(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (m_Fd >= 0) close(m_Fd);
  }

  int Get() const { return m_Fd; }

 private:
  int m_Fd;
};

// False when the deadline has passed first.
bool Await(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Rounding up keeps the last fraction of a millisecond: 0.4 ms left becomes 1, where rounding
    // down would give 0 and report the deadline as passed too early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{.fd = fd, .events = events, .revents = 0};
    const int ready = poll(&entry, 1, static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
    if (ready > 0) return true;  // also for an error or a hang-up, which the next call reports
    // A signal only restarts the loop, and the time left is worked out afresh, so interruptions
    // never extend the deadline.
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    if (!Await(fd, POLLOUT, deadline)) return false;
    // Without MSG_NOSIGNAL a peer that has hung up would raise SIGPIPE, which by default ends the
    // process. MSG_DONTWAIT is needed because poll promises room for some bytes, not for all of
    // them, and a blocking send could outlast the deadline.
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(sent);
  }
  return true;
}

// Adds what has arrived. False at the end of the stream, on an error or at the deadline.
bool ReceiveMore(int fd, std::string& bytes, Clock::time_point deadline) {
  if (!Await(fd, POLLIN, deadline)) return false;
  char buffer[1 << 16];
  const ssize_t count = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
  // True with nothing added: the callers loop on what they still need, so they simply wait again
  // under the same deadline.
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  if (count <= 0) return false;
  bytes.append(buffer, count);
  return true;
}

// Cuts the first line off the text and gives it without its line end. A last line without one is
// taken whole: "a\r\nb" gives "a" and leaves "b", then gives "b" and leaves nothing. The results
// point into the caller's buffer, which must stay unchanged meanwhile.
std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = std::min(text.find(LINE_END), text.size());
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(std::min(end + LINE_END.size(), text.size()));
  return line;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

// Whether the reply's head has that header.
bool HasHeader(std::string_view reply, std::string_view name) {
  std::string_view head = reply.substr(0, reply.find(HEAD_END));
  TakeLine(head);  // the status
  while (!head.empty()) {
    const std::string_view line = TakeLine(head);
    if (ToLower(Trimmed(line.substr(0, line.find(':')))) == ToLower(name)) return true;
  }
  return false;
}

// A request as it is passed on, or the status of the reply that refuses it.
struct ReadRequest {
  std::string bytes;
  int refusal = 0;  // none when 0, and then an empty request was not completed in time
};

// One client and its exchange with the server behind. Serve runs on the connection's thread while
// Stop comes from another, so m_Inner, which is replaced at every pass, may only be set or shut
// down under m_Mutex.
class Connection {
 public:
  Connection(int client, std::string address) : m_Client(client), m_Address(std::move(address)) {}

  // Runs on the connection's own thread.
  void Serve(const std::filesystem::path& inner, const FrontDoor::Options& options) {
    // One deadline covers the head and the body together, so a client that sends a byte now and
    // then gains no time.
    const ReadRequest request = Read(options, Clock::now() + options.request_deadline);
    if (request.refusal != 0) {
      SendAll(m_Client.Get(),
              fmt::format("HTTP/1.1 {} Refused\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                          request.refusal),
              Clock::now() + REPLY_DEADLINE);
    }
    // A refused request has no bytes and is not passed on. One that was not completed in time has
    // neither bytes nor a refusal, so its client is closed without a reply.
    if (!request.bytes.empty()) Pass(inner, request.bytes);
    shutdown(m_Client.Get(), SHUT_RDWR);  // the descriptor itself goes when the thread is joined
    m_Done = true;
  }

  // Wakes the thread from any wait; it then ends soon.
  void Stop() {
    // Exchange tests m_Stopped and makes its socket under this same lock. Either it sees the flag
    // and gives up, or the socket already exists here and is shut down.
    const std::lock_guard lock(m_Mutex);
    m_Stopped = true;
    m_Woken.notify_all();
    shutdown(m_Client.Get(), SHUT_RDWR);
    if (m_Inner) shutdown(m_Inner->Get(), SHUT_RDWR);
  }

  bool IsDone() const { return m_Done; }

  // Must be joined before the connection is destroyed, since destroying a joinable std::thread
  // ends the process. AcceptAll does so for finished connections, and the destructor of FrontDoor
  // for the rest.
  std::thread thread;

 private:
  ReadRequest Read(const FrontDoor::Options& options, Clock::time_point deadline) {
    std::string bytes;
    std::size_t head_end = 0;
    while ((head_end = bytes.find(HEAD_END)) == std::string::npos) {
      if (bytes.size() > MAX_HEAD_BYTES) return {.refusal = 431};
      if (!ReceiveMore(m_Client.Get(), bytes, deadline)) return {};
    }
    std::string_view head = std::string_view(bytes).substr(0, head_end);
    std::string passed(TakeLine(head));
    passed += fmt::format("\r\n{}: {}\r\n", FrontDoor::CLIENT_ADDRESS, m_Address);
    std::size_t length = 0;
    bool continues = false;
    while (!head.empty()) {
      const std::string_view line = TakeLine(head);
      const std::string name = ToLower(Trimmed(line.substr(0, line.find(':'))));
      // For "Host: a" the colon is at 4 and the value starts at 5. Without a colon, npos + 1 wraps
      // to 0, so the whole line serves as both name and value.
      const std::string_view value =
          Trimmed(line.substr(std::min(line.find(':') + 1, line.size())));
      // The front door's own line was added above; dropping the client's, in whatever case it is
      // written, leaves the server behind with a single address.
      if (name == ToLower(FrontDoor::CLIENT_ADDRESS)) continue;
      if (name == "transfer-encoding") return {.refusal = 411};
      // Answered here and not passed on, because the server behind gets the body together with the
      // head and has nothing to ask for.
      if (name == "expect") {
        continues = ToLower(value) == "100-continue";
        continue;
      }
      if (name == "content-length") {
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), length);
        // The whole value must be a number: "12x" stops before its end, "-1" does not parse as
        // unsigned, and too large a value sets the error.
        if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
          return {.refusal = 400};
        }
        if (length > options.max_request_bytes) return {.refusal = 413};
      }
      passed.append(line).append(LINE_END);
    }
    passed += LINE_END;
    if (continues && !SendAll(m_Client.Get(), "HTTP/1.1 100 Continue\r\n\r\n", deadline)) return {};

    // What arrived along with the head is the start of the body. With a length of 5 and 8 bytes
    // received, the last 3 are dropped below; without a Content-Length the body is empty.
    std::string body = bytes.substr(head_end + HEAD_END.size());
    while (body.size() < length) {
      if (!ReceiveMore(m_Client.Get(), body, deadline)) return {};
    }
    body.resize(length);  // one request a connection
    return {.bytes = passed + body};
  }

  void Pass(const std::filesystem::path& inner, const std::string& request) {
    const Clock::time_point deadline = Clock::now() + SERVICE_DEADLINE;
    std::string reply;
    while (Exchange(inner, request, deadline, reply) && HasHeader(reply, FrontDoor::COME_BACK)) {
      std::unique_lock lock(m_Mutex);
      // The wait releases the mutex, so Stop can get in, and its predicate is tested first, so an
      // earlier Stop is not missed. The second test gives up when another pause would run past the
      // deadline.
      if (m_Woken.wait_for(lock, COME_BACK_PAUSE, [this] { return m_Stopped; }) ||
          Clock::now() + COME_BACK_PAUSE > deadline) {
        reply = "HTTP/1.1 503 Not Ready\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        break;
      }
    }
    // Whenever Exchange fails it leaves the reply empty, and then the client is closed without an
    // answer.
    if (!reply.empty()) SendAll(m_Client.Get(), reply, Clock::now() + REPLY_DEADLINE);
  }

  // Gives the server behind's whole reply; false when there is none.
  bool Exchange(const std::filesystem::path& inner, const std::string& request,
                Clock::time_point deadline, std::string& reply) {
    reply.clear();
    {
      const std::lock_guard lock(m_Mutex);
      if (m_Stopped) return false;
      m_Inner.emplace(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    }
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    inner.native().copy(address.sun_path, sizeof address.sun_path - 1);
    if (connect(m_Inner->Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      return false;
    }
    if (!SendAll(m_Inner->Get(), request, deadline)) return false;
    // The end of the stream marks the end of the reply, so no length is read here. This relies on
    // the server behind closing its connection after one reply.
    while (ReceiveMore(m_Inner->Get(), reply, deadline)) {
    }
    return !reply.empty();
  }

  Fd m_Client;
  std::string m_Address;
  std::mutex m_Mutex;  // for the next three
  std::condition_variable m_Woken;
  bool m_Stopped = false;
  std::optional<Fd> m_Inner;
  std::atomic<bool> m_Done = false;
};

}  // namespace

struct FrontDoor::State {
  void AcceptAll() {
    for (;;) {
      // Made anew each turn with revents at 0, so an interrupted poll reaches the continue below
      // instead of acting on old events.
      pollfd entries[] = {{listener.Get(), POLLIN, 0}, {wake.Get(), POLLIN, 0}};
      if (poll(entries, 2, -1) < 0 && errno != EINTR) return;
      if (entries[1].revents != 0) return;
      if (entries[0].revents == 0) continue;
      sockaddr_in peer{};
      socklen_t size = sizeof peer;
      const int client =
          accept4(listener.Get(), reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
      if (client < 0) continue;
      char address[INET_ADDRSTRLEN] = "";
      inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);

      const std::lock_guard lock(mutex);
      // Finished connections are cleared away only when the next client arrives, and before the
      // limit is tested, so they take no place from it. The join is short, as m_Done is set last.
      std::erase_if(connections, [](Connection& connection) {
        if (!connection.IsDone()) return false;
        connection.thread.join();
        return true;
      });
      if (std::ssize(connections) >= options.most_connections) {
        close(client);
        continue;
      }
      Connection& connection = connections.emplace_back(client, address);
      // The reference stays valid while other connections come and go, because a std::list never
      // moves its elements.
      connection.thread = std::thread([this, &connection] { connection.Serve(inner, options); });
    }
  }

  std::filesystem::path inner;
  Options options;
  Fd listener{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  Fd wake{eventfd(0, EFD_CLOEXEC)};
  int port = 0;
  std::mutex mutex;
  std::list<Connection> connections;
  std::thread acceptor;
};

FrontDoor::FrontDoor(std::filesystem::path inner, const Options& options)
    : m_State(std::make_unique<State>()) {
  State& state = *m_State;
  state.inner = std::move(inner);
  state.options = options;
  // Without it a port that was just in use could not be taken again for a while; unlike
  // SO_REUSEPORT, it lets no second server share the port.
  const int on = 1;
  setsockopt(state.listener.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<std::uint16_t>(options.port)),
                      .sin_addr = {},
                      .sin_zero = {}};
  inet_pton(AF_INET, LOOPBACK, &address.sin_addr);
  socklen_t size = sizeof address;
  sockaddr* generic = reinterpret_cast<sockaddr*>(&address);
  // The cast above keeps only 16 bits, so 65616 would turn into port 80; the range test stops such
  // a number before bind.
  if (options.port < 0 || options.port > 65535 || bind(state.listener.Get(), generic, size) != 0 ||
      listen(state.listener.Get(), BACKLOG) != 0 ||
      getsockname(state.listener.Get(), generic, &size) != 0) {
    throw IoError(fmt::format("cannot listen on {}:{}", LOOPBACK, options.port));
  }
  state.port = ntohs(address.sin_port);
  // Started last, when everything that AcceptAll reads is set and nothing after it can throw.
  state.acceptor = std::thread(&State::AcceptAll, &state);
}

FrontDoor::~FrontDoor() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(m_State->wake.Get(), &one, sizeof one);
  m_State->acceptor.join();
  // All are stopped before any is joined, so they wind down side by side and not one after
  // another.
  for (Connection& connection : m_State->connections) connection.Stop();
  for (Connection& connection : m_State->connections) connection.thread.join();
}

int FrontDoor::Port() const { return m_State->port; }
