// Serves files: those under one folder and nothing else, or files that are made when asked for.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

// Answers GET <prefix>/<path>.
void AddContentRoutes(httplib::Server& server, const std::string& prefix,
                      std::filesystem::path root);

// The same, where a PNG that is not there is drawn from the SVG of that name beside it, so that
// pictures can be kept as text.
void AddPictureRoutes(httplib::Server& server, const std::string& prefix,
                      std::filesystem::path root);

struct FileRecipe {
  std::string edition;  // a file name, which changes whenever the file's sources do
  std::function<std::string()> make;
};

// For a safe relative path; nothing if there is no such file. Runs on the server's threads.
using RecipeFinder = std::function<std::optional<FileRecipe>(const std::string& path)>;

// The same for files that are made one at a time, on a thread of their own: until a file is made,
// a request for it is answered 503 with the header FrontDoor::COME_BACK, and the front door asks
// again for its client. A file that fails to be made gets 500, once. The latest edition of each is
// kept in `folder`.
void AddMadeFileRoutes(httplib::Server& server, const std::string& prefix,
                       std::filesystem::path folder, RecipeFinder find);
