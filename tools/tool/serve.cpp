// zindo-tool serve: the local services alone, until the process is told to end.
#include <fmt/format.h>
#include <signal.h>

#include <cstdio>

#include "app/installed_services.h"
#include "command.h"
#include "engine/io/file.h"
#include "services/local_services.h"

namespace {

class Serve : public Command {
 public:
  std::vector<Option> Options() override {
    return {{"--data", &m_Data, "where the services keep their keys and databases", true},
            {"--port", &m_Port, "on the loopback address; any free one by default"},
            {"--transfer-days", &m_TransferDays, "how long a transfer code lives; 7 by default"}};
  }

  int Run() override {
    if (m_Port < 0 || m_Port > 65535) throw std::runtime_error("--port must be from 0 to 65535");
    if (m_TransferDays < 1) throw std::runtime_error("--transfer-days must be at least 1");
    const std::filesystem::path client_file = m_Data / "client.json";

    // Blocked before the services start, so that their threads inherit the mask.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    // The file's arrival says that the services answer, so an earlier run's must go first.
    std::filesystem::remove(client_file);
    LocalServicesOptions options = InstalledServices(m_Data, m_Port);
    options.transfer_lifetime = std::int64_t{m_TransferDays} * 24 * 3600;
    const LocalServices services(options);
    WriteFile(client_file, services.ClientSettings().Dump(2) + "\n", FileAccess::OwnerOnly);
    fmt::print("Serving at {}. Start a game with --settings {}\n", services.Address(),
               client_file.string());
    std::fflush(stdout);

    int received = 0;
    sigwait(&endings, &received);
    return 0;
  }

 private:
  std::filesystem::path m_Data;
  int m_Port = 0;
  int m_TransferDays = 7;
};

}  // namespace

std::unique_ptr<Command> MakeServeCommand() { return std::make_unique<Serve>(); }
