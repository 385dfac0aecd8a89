// Where clients of the local services connect. Each connection has a thread of its own, which reads
// the whole request within a deadline, passes it to the server behind, and copies the reply back.
// The server behind listens on a socket that only this process's user can reach, so its workers
// never wait for a client: an idle or trickling connection holds only its own thread, and one that
// has not sent a whole request by the deadline is closed.
//
// One request a connection; a request must give its body's length, and the server behind learns
// the client's address from the header CLIENT_ADDRESS, which no client can set. A reply with the
// header COME_BACK says that the answer is not ready: the front door passes the request again a
// little later, for up to ten minutes, and the client sees only the last reply.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

class FrontDoor {
 public:
  static constexpr char CLIENT_ADDRESS[] = "Zindo-Client-Address";
  static constexpr char COME_BACK[] = "Zindo-Come-Back";

  struct Options {
    int port = 0;  // on the loopback address; any free one when 0
    std::chrono::milliseconds request_deadline{3000};
    std::size_t max_request_bytes = 4 << 20;  // of the body
    int most_connections = 256;               // beyond them, a new connection is closed at once
  };

  // `inner` is the local socket of the server behind. Throws IoError when the port is taken.
  FrontDoor(std::filesystem::path inner, const Options& options);
  FrontDoor(const FrontDoor&) = delete;
  FrontDoor& operator=(const FrontDoor&) = delete;
  // Closes every connection and waits for their threads.
  ~FrontDoor();

  int Port() const;

 private:
  struct State;
  std::unique_ptr<State> m_State;
};
