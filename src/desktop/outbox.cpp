/*
 * Saves shared text, with an optional attachment, as files under one common stem, and reports the
 * outcome in a toast. SaveWithFile reads the attachment and hands over to Save, and file errors in
 * either become a warning in the log and a false result.
 */
#include "desktop/outbox.h"

#include <fmt/chrono.h>

#include "desktop/toast.h"
#include "engine/base/log.h"
#include "engine/io/file.h"

namespace {

bool ReportFailure(const IoError& error) {
  WriteLog(LogLevel::Warning, error.what());
  Toast::Show(
      InPlayerLanguage("Could not save it to the outbox.", "送信箱に保存できませんでした。"));
  return false;
}

}  // namespace

bool Outbox::Save(std::string_view channel, std::string_view text, std::string_view attachment,
                  std::string_view extension) const {
  try {
    const std::string stem = UnusedStem(channel);
    FileBatch files;
    if (!attachment.empty()) files.Add(m_Folder / (stem + std::string(extension)), attachment);
    files.Add(m_Folder / (stem + ".txt"), text);
    files.Commit();
  } catch (const IoError& error) {
    return ReportFailure(error);
  }
  Toast::Show(InPlayerLanguage("Saved to your outbox: ", "送信箱に保存しました：") +
              m_Folder.string());
  return true;
}

bool Outbox::SaveWithFile(std::string_view channel, std::string_view text,
                          const std::filesystem::path& file) const {
  if (file.empty()) return Save(channel, text);
  try {
    // ReadFile can throw before Save starts, which is why this method has its own handler.
    return Save(channel, text, ReadFile(file), file.extension().string());
  } catch (const IoError& error) {
    return ReportFailure(error);
  }
}

std::string Outbox::UnusedStem(std::string_view channel) const {
  const std::tm now = fmt::localtime(static_cast<std::time_t>(Time::UnixNow()));
  const std::string first = fmt::format("{:%Y%m%d-%H%M%S}-{}", now, channel);
  std::string stem = first;
  // Looking for the text file is enough, as every save writes one. A second post within the same
  // second gets "-2" after its stem, a third "-3".
  for (int copy = 2; FileExists(m_Folder / (stem + ".txt")); ++copy) {
    stem = fmt::format("{}-{}", first, copy);
  }
  return stem;
}
