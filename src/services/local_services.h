// The servers that the game needs, on this machine: one HTTP server on the loopback address, on
// threads of its own, behind a front door (front_door.h) that takes only whole requests to it. The
// game reaches it over HTTP only, as it would a remote one.
//
// Each service is a class that adds its routes to the server. To add one, give it a member in
// LocalServices::Host (local_services.cpp). Handlers run on several threads at once and must never
// touch the World.
//
// Events and information pages come from content/notices/, unless the data folder has a notices/ of
// its own (notices.h).
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/json.h"
#include "services/content_server.h"

// A RecipeFinder for the hint movies, whose names depend on the key hint_name_key.
using HintMovieFinder =
    std::function<std::optional<FileRecipe>(const std::string& file_name, const std::string& key)>;

struct LocalServicesOptions {
  std::filesystem::path data;           // keys and databases; made when missing
  std::filesystem::path content;        // content/, which holds the game server's notices
  std::filesystem::path built_content;  // what the content server serves
  int port = 0;                         // any free one when 0
  HintMovieFinder find_hint_movie;      // the movies are kept under `data`
  std::function<std::int64_t()> clock;  // seconds since 1970; the system's when empty
  std::int64_t transfer_lifetime = 7 * 24 * 3600;  // seconds that a transfer code lives
  // For a client to send a whole request, after which its connection is closed.
  std::chrono::milliseconds request_deadline{3000};
};

class LocalServices {
 public:
  // The services answer once this returns. Throws when the port is taken or a file is unusable.
  explicit LocalServices(const LocalServicesOptions& options);
  ~LocalServices();

  // "http://127.0.0.1:port"
  const std::string& Address() const;

  // Addresses and keys for a game that uses these services, as Settings::Apply takes them.
  Json ClientSettings() const;

 private:
  struct Host;
  std::unique_ptr<Host> m_Host;
};
