/*
 * Turns the command line into the run of one command. The options of every command are bound to
 * that command's own fields before parsing, so the parser writes straight into them and the chosen
 * command finds them filled.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "command.h"

namespace {

// A bool pointer picks this overload over the template, so the option becomes a flag that takes no
// value.
CLI::Option* AddValue(CLI::App& parser, const Option& option, bool* flag) {
  return parser.add_flag(option.name, *flag, option.help);
}

template <class T>
CLI::Option* AddValue(CLI::App& parser, const Option& option, T* value) {
  return parser.add_option(option.name, *value, option.help);
}

int Run(int argc, char** argv) {
  CLI::App parser("Zindo's tools for authors, checks and servers", "zindo-tool");
  parser.require_subcommand(1);

  // The table must live until the command has run: the parser holds references into the fields of
  // its commands.
  const std::vector<NamedCommand> commands = AllCommands();
  for (const NamedCommand& entry : commands) {
    CLI::App& subcommand = *parser.add_subcommand(entry.name, entry.help);
    for (const Option& option : entry.command->Options()) {
      const auto add = [&](auto* value) { return AddValue(subcommand, option, value); };
      std::visit(add, option.value)->required(option.required);
    }
  }
  // On --help or a bad command line this macro returns from the function with the parser's exit
  // code, so no command runs.
  CLI11_PARSE(parser, argc, argv);

  for (const NamedCommand& entry : commands) {
    if (parser.got_subcommand(entry.name)) return entry.command->Run();
  }
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    fmt::print(stderr, "zindo-tool: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
