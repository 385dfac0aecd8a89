// A desktop has no share sheet and no social apps. What the player shares is saved in a folder,
// from where they can post it themselves.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class Outbox {
 public:
  explicit Outbox(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

  // Each writes "<time>-<channel>.txt" and, if there is one, the attachment beside it. A toast
  // tells the player where it went, or that it failed.
  bool Save(std::string_view channel, std::string_view text, std::string_view attachment = {},
            std::string_view extension = ".png") const;
  // With an empty path, the text alone.
  bool SaveWithFile(std::string_view channel, std::string_view text,
                    const std::filesystem::path& file) const;

 private:
  std::string UnusedStem(std::string_view channel) const;

  std::filesystem::path m_Folder;
};
