// Polled HTTP. Requests belong to the current world and advance at the beginning of each frame:
//
//   HttpRequest request({.url = url});
//   while (!request.IsDone()) co_await NextFrame();
//   if (request.Error().empty()) Use(request.Body());
//
// Only http and https are spoken, certificates are checked, and loopback never goes by a proxy.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
  std::string url;
  HttpHeaders headers;
  std::optional<std::string> body;  // makes it a POST
  // The request fails after this much real time in which fewer bytes than `least_rate` would
  // give have moved, so that neither silence nor a trickle holds it for ever.
  float stall_seconds = 20;
  float least_rate = 512;  // bytes a second
  std::size_t max_body_size = 256 << 20;
  bool follow_redirects = true;  // otherwise a redirect is a reply of its own status
};

class HttpRequest {
 public:
  // Starts it. One that cannot be started is done at once, with an error.
  explicit HttpRequest(HttpOptions options);
  HttpRequest(HttpRequest&&) noexcept;
  HttpRequest& operator=(HttpRequest&&) noexcept;
  ~HttpRequest();  // aborts

  bool IsDone() const;
  // Of the reply's body, from 0 to 1.
  float Progress() const;
  // Ends an unfinished request with an error.
  void Abort();
  // Whether it ended because the reply's body would have exceeded `max_body_size`.
  bool WasTooLarge() const;

  // Empty while running, and after a whole reply with a 2xx status.
  const std::string& Error() const;
  // 0 unless a whole reply has come, of whatever status.
  int Status() const;
  const std::string& Body() const;
  // Of the reply; the name's case does not matter.
  std::optional<std::string> Header(std::string_view name) const;
  // All of the reply's, in the order they came, with names in lower case.
  const HttpHeaders& Headers() const;

 private:
  friend class HttpClient;
  struct Transfer;

  std::unique_ptr<Transfer> m_Transfer;
};

class Http {
 public:
  static bool IsLoopback(std::string_view url);

  // Whether trying that address makes sense: it is on loopback, or this machine is on a network.
  static bool IsReachable(std::string_view url);

  // For loops that step frames as fast as they can, between two frames: while a request is in
  // flight, waits until one ends or a frame's worth of real time has passed. Time-outs that are
  // counted in frames then last as long as they do for a player.
  static void WaitForTraffic();
  static bool HasTraffic();
};

}  // namespace engine
