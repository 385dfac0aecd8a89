#include "command.h"

std::vector<NamedCommand> AllCommands() {
  std::vector<NamedCommand> commands;
  return commands;
}
