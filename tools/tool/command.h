// A subcommand of zindo-tool. Each has a file of its own and a row in commands.cpp; main.cpp alone
// knows the command-line parser.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct Option {
  // "--frames", or a name without dashes for a positional argument.
  std::string name;
  // Keeps its value when the option is not given. A bool is a flag.
  std::variant<bool*, int*, std::string*, std::filesystem::path*, std::vector<std::string>*> value;
  std::string help;
  bool required = false;
};

class Command {
 public:
  virtual ~Command() = default;

  virtual std::vector<Option> Options() = 0;
  // Returns the exit code. An exception is printed and makes it 1.
  virtual int Run() = 0;
};

struct NamedCommand {
  std::string name;
  std::string help;
  std::unique_ptr<Command> command;
};

std::vector<NamedCommand> AllCommands();
