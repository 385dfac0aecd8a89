// A real HTTP server on loopback that records what it is asked and misbehaves on demand. It answers
// by a function of the test's, or stands as a proxy in front of a real service:
//
//   FaultServer proxy(FaultServer::ProxyTo(services.Url()));
//   proxy.Inject("/boot", Fault::Drop, 2);  // the next two such requests; then all is well again
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http.h"

struct ServedRequest {
  std::string method;
  std::string path;  // with its query
  HttpHeaders headers;
  std::string body;

  // Empty when there is none.
  std::string Header(std::string_view name) const;
};

struct ServedReply {
  int status = 200;
  std::string body;
  HttpHeaders headers;
};

enum class Fault {
  Drop,         // hangs up; the request goes no further
  DropReply,    // hangs up after the request has been carried out
  Stall,        // never answers
  StallInBody,  // sends half of the body and no more
  CutBody,      // hangs up after half of the body it promised
  ShortBody,    // a well-formed reply with half of the body
  CorruptBody,  // one byte of the body is changed
  ServerError,  // 503
  Dribble,      // sends its reply a byte every 50 ms
};

class FaultServer {
 public:
  static constexpr int ALWAYS = INT_MAX;

  // Runs on the server's threads.
  using Handler = std::function<ServedReply(const ServedRequest&)>;

  // `url` is "http://127.0.0.1:<port>"; a path after that is ignored.
  static Handler ProxyTo(const std::string& url);

  explicit FaultServer(Handler handler);
  ~FaultServer();

  // "http://127.0.0.1:<port>"
  std::string Url() const;

  // For the next `times` requests whose path holds `path_part`.
  void Inject(std::string path_part, Fault fault, int times = ALWAYS);
  void Inject(std::string path_part, ServedReply reply, int times = ALWAYS);
  void ClearFaults();

  // Those that have come since the last call.
  std::vector<ServedRequest> TakeRequests();

 private:
  struct Data;

  std::unique_ptr<Data> m_Data;
};

// Steps the current world until `done`, giving requests in flight their real time. False if that
// takes more than `max_frames`.
bool StepUntil(const std::function<bool()>& done, int max_frames = 3000);
