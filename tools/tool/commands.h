/*
 * Declares one factory for each subcommand, so that the command classes can stay private to their
 * source files and the table needs only these functions.
 */
#pragma once

#include "command.h"

std::unique_ptr<Command> MakeReplayCommand();
std::unique_ptr<Command> MakeDriveCommand();
std::unique_ptr<Command> MakeHintMovieCommand();
std::unique_ptr<Command> MakeOpenCommand();
std::unique_ptr<Command> MakeBuildContentCommand();
std::unique_ptr<Command> MakeProveCommand();
std::unique_ptr<Command> MakeCrossCommand();
std::unique_ptr<Command> MakeSheetCommand();
std::unique_ptr<Command> MakeSimilarCommand();
std::unique_ptr<Command> MakeValidateCommand();
std::unique_ptr<Command> MakeServeCommand();
