// What every question must show before it ships: its solution clears it, also after a retry and
// from an unsteady hand, it does not clear by itself, and it leaves the field as it found it.
#pragma once

#include <optional>
#include <string>

#include "app/question_file.h"

// The first requirement that the question misses; nothing when it meets them all.
std::optional<std::string> FindFlaw(const QuestionFile& question);

// Looks near a rough solution, written with "path" strokes, for one without a flaw. The same
// question gives the same result.
std::optional<Json> TuneSolution(const QuestionFile& question, int trials);
