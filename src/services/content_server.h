// Serves the files under one folder, and nothing else.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

// Makes a file at its first request: gives the bytes for a safe relative path, or nothing if it
// knows no such file. Runs on a server thread, one call at a time.
using FileMaker = std::function<std::optional<std::string>(const std::string& path)>;

struct ContentServerOptions {
  std::string prefix = "/content";  // the asset base address is the server's plus this
  std::filesystem::path root;       // the built content
  FileMaker make_missing;
  std::filesystem::path made_root;  // where made files are kept
};

// Answers GET <prefix>/<path>.
void AddContentRoutes(httplib::Server& server, ContentServerOptions options);
