/*
 * Builds the table of subcommands, pairing a name and a help line with a newly made command object
 * in each row. main registers the rows with the parser and later finds the chosen one by its name,
 * so a name must stay unique.
 */
#include "commands.h"

std::vector<NamedCommand> AllCommands() {
  // Rows are pushed one by one because a row owns its command through a unique_ptr: an initializer
  // list would have to copy them, which does not compile.
  std::vector<NamedCommand> commands;
  commands.push_back({"serve", "Run the local services alone", MakeServeCommand()});
  commands.push_back({"replay", "Play questions' solutions and report each", MakeReplayCommand()});
  commands.push_back(
      {"prove", "Check solutions: plain, nudged, retried, idle, and left", MakeProveCommand()});
  commands.push_back({"cross", "Play every solution and some plain strokes on every question",
                      MakeCrossCommand()});
  commands.push_back({"sheet", "Draw a contact sheet of questions", MakeSheetCommand()});
  commands.push_back({"similar", "List the questions whose opening pictures look most alike",
                      MakeSimilarCommand()});
  commands.push_back({"hint-movie", "Film a question's solution", MakeHintMovieCommand()});
  commands.push_back({"validate", "Load all content and check the scenes", MakeValidateCommand()});
  commands.push_back(
      {"open", "Play a question in a window and record a solution", MakeOpenCommand()});
  commands.push_back(
      {"build-content", "Build the files that the game downloads", MakeBuildContentCommand()});
  commands.push_back({"drive", "Play the whole game by a script", MakeDriveCommand()});
  return commands;
}
