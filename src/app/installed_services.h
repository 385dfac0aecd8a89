#pragma once

#include <filesystem>

#include "app/hint_movies.h"
#include "app/install.h"
#include "services/local_services.h"

// Local services that serve this installation's content, and keep their own data in `data`.
inline LocalServicesOptions InstalledServices(const std::filesystem::path& data, int port = 0) {
  return {.data = data,
          .content = ContentFolder(),
          .built_content = BuildFolder() / "content",
          .port = port,
          .find_hint_movie = FindHintMovie};
}
