// One question played from its opening to its clear, as `zindo-tool replay` reports it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/question_runner.h"

struct ReplayOptions {
  std::optional<Strokes> input;  // in place of the question's own solution
  Vec2 nudge;
  int frame_limit = QuestionRunner::MAX_FRAMES;
  // First plays on from the first stroke's lift, about half-way to the clear, to where a retry is
  // allowed, and retries. Frames count from there.
  bool retry = false;
  std::filesystem::path png_folder;  // for the last frame, unless empty
  std::string language = "en";
};

// {"question": 7, "cleared": true, "frames": 212, "strokes": 1, "errors": 0, "hash": "9f2c...",
//  "bodies": [{"dots": 13, "mass": 13.0, "x": 2.0, "y": -4.27}]}
// It makes its own worlds. Throws when the question cannot be built, when no retry is allowed
// between the first lift and the clear, or when the retry is refused.
Json Replay(const QuestionFile& question, const ReplayOptions& options,
            const Registry& types = GameRegistry());
