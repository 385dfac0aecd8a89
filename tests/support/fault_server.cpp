/*
 * Serves HTTP/1.1 over raw loopback sockets, one request to a connection, and spoils chosen
 * replies. An accepting thread gives each connection a thread of its own, which reads the request,
 * then notes it and picks a rule under the mutex, and then hangs up, stalls or answers from a
 * canned reply or the handler. The proxy handler uses the same reading and composing functions to
 * speak to the service behind it.
 */
#include "support/fault_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "engine/io/encoding.h"
#include "engine/scene/world.h"

namespace {

constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view HEAD_END = "\r\n\r\n";

// Owns its descriptor and closes it once, which is why it cannot be copied. Without an argument it
// opens a new TCP socket; otherwise it takes over one that was accepted.
class Socket {
 public:
  explicit Socket(int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) : m_Fd(fd) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { close(m_Fd); }

  // Returns the port.
  int Listen() {
    // Port 0 lets the kernel choose a free port, and getsockname then writes that port over the
    // address.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (bind(m_Fd, Generic(address), size) != 0 || listen(m_Fd, SOMAXCONN) != 0 ||
        getsockname(m_Fd, Generic(address), &size) != 0) {
      throw std::runtime_error("cannot listen on loopback");
    }
    return ntohs(address.sin_port);
  }

  int Accept() { return accept4(m_Fd, nullptr, nullptr, SOCK_CLOEXEC); }

  bool Connect(int port) {
    sockaddr_in address = Loopback(port);
    return connect(m_Fd, Generic(address), sizeof address) == 0;
  }

  // False once the other side has hung up.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      // One send may take just part of the bytes, hence the loop. Without MSG_NOSIGNAL, a client
      // that has hung up would end the test process with SIGPIPE.
      const ssize_t sent = send(m_Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(sent);
    }
    return true;
  }

  // False once the other side has hung up.
  bool ReceiveMore(std::string& bytes) {
    char buffer[1 << 16];
    const ssize_t count = recv(m_Fd, buffer, sizeof buffer, 0);
    if (count > 0) bytes.append(buffer, count);
    return count > 0;
  }

  void WaitForHangUp() {
    std::string ignored;
    while (ReceiveMore(ignored)) ignored.clear();
  }

  // Also wakes a thread that waits on this socket.
  void HangUp() { shutdown(m_Fd, SHUT_RDWR); }

 private:
  static sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  }
  static sockaddr* Generic(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

  int m_Fd;
};

// A request or a reply. The first two words are method and path, or version and status.
struct Message {
  std::string first_word;
  std::string second_word;
  HttpHeaders headers;
  std::string body;
};

std::string FindHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (ToLower(key) == ToLower(name)) return value;
  }
  return "";
}

// Removes the separator too: "GET /boot HTTP/1.1" cut at a space gives "GET" and leaves "/boot
// HTTP/1.1". If there is no separator, it takes the whole text and leaves it empty.
std::string TakeUntil(std::string& text, std::string_view separator) {
  const std::size_t end = std::min(text.find(separator), text.size());
  std::string taken = text.substr(0, end);
  text.erase(0, end + separator.size());
  return taken;
}

// The body doubles as the read buffer: once the head is cut off its front, what remains is the
// part of the body that arrived with it. Nothing is returned if the other side hangs up too early.
std::optional<Message> Receive(Socket& socket) {
  Message message;
  while (message.body.find(HEAD_END) == std::string::npos) {
    if (!socket.ReceiveMore(message.body)) return std::nullopt;
  }
  std::string head = TakeUntil(message.body, HEAD_END);
  std::string first_line = TakeUntil(head, LINE_END);
  message.first_word = TakeUntil(first_line, " ");
  message.second_word = TakeUntil(first_line, " ");
  while (!head.empty()) {
    std::string line = TakeUntil(head, LINE_END);
    const std::string name = TakeUntil(line, ":");
    message.headers.emplace_back(name, line.erase(0, line.find_first_not_of(' ')));
  }
  // The leading zero turns a missing header into 0 and leaves a real number as it is: "0" + "12"
  // is still 12.
  const std::size_t length = std::stoul("0" + FindHeader(message.headers, "Content-Length"));
  while (message.body.size() < length) {
    if (!socket.ReceiveMore(message.body)) return std::nullopt;
  }
  return message;
}

std::string Compose(std::string text, const HttpHeaders& headers, std::string_view body) {
  text += LINE_END;
  for (const auto& [name, value] : headers) {
    // Both headers are written anew below, so a relayed message states the length of the body it
    // has now and announces that the connection closes.
    const std::string key = ToLower(name);
    if (key != "content-length" && key != "connection") text += name + ": " + value + "\r\n";
  }
  return text + fmt::format("Content-Length: {}\r\nConnection: close\r\n\r\n{}", body.size(), body);
}

}  // namespace

struct FaultServer::Data {
  using Effect = std::variant<std::monostate, Fault, ServedReply>;

  struct Rule {
    std::string path_part;
    Effect effect;
    int times;
  };

  // Members are destroyed in reverse, so the thread is joined before the socket it uses is closed.
  struct Connection {
    explicit Connection(int fd) : socket(fd) {}

    Socket socket;
    std::jthread thread;
  };

  void AcceptAll() {
    for (int fd = listener.Accept(); fd >= 0; fd = listener.Accept()) {
      // A list never moves its elements, so the reference that the thread holds stays good as more
      // connections come.
      Connection& connection = connections.emplace_back(fd);
      connection.thread = std::jthread([this, &connection] {
        Serve(connection.socket);
        // The descriptor stays open as long as the list holds it, so this shutdown is what tells
        // the client that the reply is over.
        connection.socket.HangUp();
      });
    }
  }

  // The first rule with uses left wins, in the order of injection. After a rule with 2 uses has
  // matched twice, it is passed over and the third request gets the empty effect.
  Effect Record(const ServedRequest& request) {
    const std::lock_guard lock(mutex);
    requests.push_back(request);
    for (Rule& rule : rules) {
      if (rule.times > 0 && request.path.find(rule.path_part) != std::string::npos) {
        --rule.times;
        return rule.effect;
      }
    }
    return {};
  }

  void Serve(Socket& socket) {
    const std::optional<Message> message = Receive(socket);
    if (!message) return;
    const ServedRequest request{message->first_word, message->second_word, message->headers,
                                message->body};
    Effect effect = Record(request);
    const auto is = [&effect](Fault fault) {
      return std::holds_alternative<Fault>(effect) && std::get<Fault>(effect) == fault;
    };
    if (is(Fault::Drop)) return;
    if (is(Fault::Stall)) return socket.WaitForHangUp();
    // From here on the effect is a canned reply, so none of the later fault checks match and the
    // handler is not asked.
    if (is(Fault::ServerError)) effect = ServedReply{.status = 503};

    const ServedReply* canned = std::get_if<ServedReply>(&effect);
    ServedReply reply = canned ? *canned : handler(request);
    if (is(Fault::DropReply)) return;
    const std::size_t half = reply.body.size() / 2;
    if (is(Fault::ShortBody)) reply.body.resize(half);
    // Flipping bits with a nonzero mask is sure to change the byte, and the length stays as it
    // was.
    if (is(Fault::CorruptBody) && !reply.body.empty()) reply.body[half] ^= 0x55;

    std::string bytes =
        Compose(fmt::format("HTTP/1.1 {} Status", reply.status), reply.headers, reply.body);
    // The head has been composed for the whole body: of 5 bytes promised, 2 are cut and 3 are
    // sent. ShortBody shrinks the body earlier, so its stated length agrees.
    if (is(Fault::CutBody) || is(Fault::StallInBody)) bytes.erase(bytes.size() - half);
    if (is(Fault::Dribble)) {
      for (std::size_t i = 0; i < bytes.size() && socket.Send(bytes.substr(i, 1)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      return;
    }
    socket.Send(bytes);
    if (is(Fault::StallInBody)) socket.WaitForHangUp();
  }

  Handler handler;
  Socket listener;
  // Needs the listener, so it must be declared after it.
  int port = listener.Listen();

  std::mutex mutex;  // for the next two
  std::vector<Rule> rules;
  std::vector<ServedRequest> requests;

  std::list<Connection> connections;
  std::jthread acceptor;
};

std::string ServedRequest::Header(std::string_view name) const { return FindHeader(headers, name); }

FaultServer::Handler FaultServer::ProxyTo(const std::string& url) {
  // stoi stops at the first character that is not a digit, so a path after the port does no harm.
  const int port = std::stoi(url.substr(url.rfind(':') + 1));
  return [port](const ServedRequest& request) -> ServedReply {
    Socket upstream;
    if (!upstream.Connect(port)) return {.status = 502};
    upstream.Send(Compose(fmt::format("{} {} HTTP/1.1", request.method, request.path),
                          request.headers, request.body));
    const std::optional<Message> reply = Receive(upstream);
    if (!reply) return {.status = 502};
    return {std::stoi(reply->second_word), reply->body, reply->headers};
  };
}

FaultServer::FaultServer(Handler handler) : m_Data(std::make_unique<Data>()) {
  m_Data->handler = std::move(handler);
  m_Data->acceptor = std::jthread(&Data::AcceptAll, m_Data.get());
}

FaultServer::~FaultServer() {
  // Shutting the listener down ends the accept loop, and joining its thread means that the list
  // can no longer grow while it is walked. Hanging up wakes connections that wait on a stalled
  // client, so that their threads can be joined.
  m_Data->listener.HangUp();
  m_Data->acceptor.join();
  for (Data::Connection& connection : m_Data->connections) connection.socket.HangUp();
}

std::string FaultServer::Url() const { return fmt::format("http://127.0.0.1:{}", m_Data->port); }

void FaultServer::Inject(std::string path_part, Fault fault, int times) {
  const std::lock_guard lock(m_Data->mutex);
  m_Data->rules.push_back({std::move(path_part), fault, times});
}

void FaultServer::Inject(std::string path_part, ServedReply reply, int times) {
  const std::lock_guard lock(m_Data->mutex);
  m_Data->rules.push_back({std::move(path_part), std::move(reply), times});
}

void FaultServer::ClearFaults() {
  const std::lock_guard lock(m_Data->mutex);
  m_Data->rules.clear();
}

std::vector<ServedRequest> FaultServer::TakeRequests() {
  const std::lock_guard lock(m_Data->mutex);
  return std::exchange(m_Data->requests, {});
}

bool StepUntil(const std::function<bool()>& done, int max_frames) {
  for (int frame = 0; frame < max_frames && !done(); ++frame) {
    Http::WaitForTraffic();
    World::Current().Step();
  }
  return done();
}
