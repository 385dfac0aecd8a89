// Hint movies are not shipped: each is a question's recorded solution, filmed when the local
// content server is first asked for it, and again once the question's file has changed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/question_file.h"
#include "services/content_server.h"

// Writes an MP4 file, with no words in it, so that it serves every language. It needs a process
// that has no world. Throws when the solution does not clear the question.
void RenderHintMovie(const QuestionFile& question, const std::filesystem::path& file);

// A HintMovieFinder (services/local_services.h). The game's own world is running, so the recipe has
// `zindo-tool hint-movie` do the filming. Safe on any thread.
std::optional<FileRecipe> FindHintMovie(const std::string& file_name, const std::string& name_key);
