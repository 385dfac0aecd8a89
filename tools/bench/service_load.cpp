// The local services under load, beside clients that hold connections without finishing a request.
//   services/mixed_load   50 clients at once, each sending 20 requests of the kinds a game sends
//                         (events, clear counts, a content file, a user-stage list), while 30
//                         idle and 10 trickling connections stay open. Counters: p50 and p99 in
//                         milliseconds, and the requests that did not get a 200.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/installed_services.h"
#include "engine/base/json.h"
#include "framework/request_signature.h"
#include "services/local_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One run makes 50 × 20 = 1000 requests, so the p99 of a single run has just nine slower requests
// above it.
constexpr int CLIENTS = 50;
constexpr int REQUESTS_EACH = 20;
constexpr int IDLE = 30;
constexpr int TRICKLING = 10;

// The caller owns the descriptor and has to close it. A connection that fails is not reported
// here: Exchange then reads nothing, StatusOf makes 0 of the empty reply, and Run counts a
// failure.
int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
  return fd;
}

// One request a connection, as the services take them.
std::string Exchange(int port, const std::string& request) {
  const int fd = Connect(port);
  // Without MSG_NOSIGNAL, sending to a connection that the service has closed would raise SIGPIPE
  // and end the whole benchmark.
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string reply;
  char buffer[1 << 16];
  // Content-Length is not read: the reply ends when the service closes the connection or an error
  // comes back. A service that kept connections open would leave this loop waiting.
  for (ssize_t count; (count = recv(fd, buffer, sizeof buffer, 0)) > 0;)
    reply.append(buffer, count);
  close(fd);
  return reply;
}

// 0 when there is none.
int StatusOf(const std::string& reply) {
  // The prefix has nine characters, so atoi starts at the code and stops at the space: "HTTP/1.1
  // 200 OK" gives 200.
  return reply.starts_with("HTTP/1.1 ") ? std::atoi(reply.c_str() + 9) : 0;
}

class Load {
 public:
  Load() : m_Services(InstalledServices(m_Data)) {
    const std::string& address = m_Services.Address();
    // The last colon, as the scheme in front has one too.
    m_Port = std::stoi(address.substr(address.rfind(':') + 1));
    const Json keys = m_Services.ClientSettings();
    const auto signed_post = [&](const std::string& endpoint, const std::string& body) {
      const RequestSignature signature{"POST", address + "/zindosrv/" + endpoint, "bench",
                                       keys["product_key"].AsString(),
                                       std::to_string(std::time(nullptr))};
      return fmt::format(
          "POST /zindosrv/{} HTTP/1.1\r\nHost: {}\r\nauthorization: {}\r\n"
          "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
          endpoint, address.substr(7), signature.Header(keys["signing_key"].AsString()),
          body.size(), body);
    };
    // A real request, so the services have to answer by now. The ranking request below needs its
    // session.
    const std::string session =
        Json::Parse(Body(Exchange(m_Port, PostText("/zindocsrv/user/create", "{}"))))["session_id"]
            .AsString();
    const std::string list = fmt::format(
        R"({{"session_id": "{}", "sort": {{"target_id": 2, "order": 2}}, "limit": 20,
            "offset": 0, "origine_time": {}}})",
        session, std::time(nullptr) * 1000);
    // Built once and sent unchanged by every client in every run, so making and signing the texts
    // is no part of the latencies.
    m_Requests = {signed_post("eventskelbane", "{}"),
                  signed_post("stagesummaryids", R"({"stage_ids": [0, 1, 2, 3, 4]})"),
                  fmt::format("GET /content/allassetinformations/assetinformations.infos "
                              "HTTP/1.1\r\nHost: {}\r\n\r\n",
                              address.substr(7)),
                  PostText("/zindocsrv/craft/ranking", list)};
  }
  ~Load() {
    // With an error code remove_all does not throw on a file system error, which in a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(m_Data, ignored);
  }

  // Gives the latencies, and counts the failures.
  std::vector<double> Run(int& failures) {
    std::vector<int> held;
    // The first 30 stay silent, and those at 30 to 39 trickle. All are opened before the first
    // client starts.
    for (int i = 0; i < IDLE + TRICKLING; ++i) held.push_back(Connect(m_Port));
    std::atomic<bool> done = false;
    std::thread trickle([&] {
      while (!done) {
        // No line end ever follows, so the request stays unfinished however many bytes arrive. The
        // result is ignored, since the service may drop such a connection.
        for (int i = IDLE; i < IDLE + TRICKLING; ++i) send(held[i], "P", 1, MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    });
    // One list for each client, all made beforehand, so the threads append without a lock. The
    // failure count is shared, and therefore atomic.
    std::vector<std::vector<double>> latencies(CLIENTS);
    std::atomic<int> failed = 0;
    std::vector<std::thread> clients;
    for (int client = 0; client < CLIENTS; ++client) {
      clients.emplace_back([&, client] {
        for (int i = 0; i < REQUESTS_EACH; ++i) {
          const Clock::time_point start = Clock::now();
          // Each client starts one kind further on, so the kinds mix at any moment: client 1 sends
          // kinds 1, 2, 3, 0 and so on, each five times in its 20 requests.
          const int status =
              StatusOf(Exchange(m_Port, m_Requests[(client + i) % m_Requests.size()]));
          latencies[client].push_back(
              std::chrono::duration<double, std::milli>(Clock::now() - start).count());
          if (status != 200) ++failed;
        }
      });
    }
    for (std::thread& client : clients) client.join();
    // The order matters: the trickling goes on until the last client is done, and its thread has
    // to end before the descriptors are closed, or it could write to a closed or reused one. Its
    // sleep can add up to 200 ms to the run's time, but not to the latencies.
    done = true;
    trickle.join();
    for (const int fd : held) close(fd);
    failures += failed;
    std::vector<double> all;
    for (const auto& some : latencies) all.insert(all.end(), some.begin(), some.end());
    return all;
  }

 private:
  std::string PostText(const std::string& path, const std::string& body) const {
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: {}\r\n\r\n{}",
        path, body.size(), body);
  }
  static std::string Body(const std::string& reply) {
    return reply.substr(std::min(reply.find("\r\n\r\n") + 4, reply.size()));
  }

  // Declared before m_Services, whose construction uses it. The process id keeps benchmarks that
  // run side by side apart.
  fs::path m_Data = fs::temp_directory_path() / fmt::format("zindo-load-{}", getpid());
  LocalServices m_Services;
  int m_Port = 0;
  std::vector<std::string> m_Requests;
};

void MeasureMixedLoad(benchmark::State& state) {
  Load load;
  std::vector<double> latencies;
  int failures = 0;
  for (auto _ : state) {
    const std::vector<double> some = load.Run(failures);
    latencies.insert(latencies.end(), some.begin(), some.end());
  }
  std::ranges::sort(latencies);
  const auto at = [&](double fraction) {
    // With 1000 sorted latencies, 0.50 takes index 500 and 0.99 index 990. The minimum keeps a
    // fraction of 1 inside the list.
    return latencies[std::min(latencies.size() - 1, std::size_t(fraction * latencies.size()))];
  };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["requests"] = static_cast<double>(latencies.size());
  state.counters["errors"] = failures;
}

}  // namespace

BENCHMARK(MeasureMixedLoad)->Name("services/mixed_load")->Unit(benchmark::kMillisecond);
