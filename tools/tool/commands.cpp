#include "command.h"

std::unique_ptr<Command> MakeServeCommand();

std::vector<NamedCommand> AllCommands() {
  std::vector<NamedCommand> commands;
  commands.push_back({"serve", "Run the local services alone", MakeServeCommand()});
  return commands;
}
