// Other programs. The first word of a command is the program, and no shell sees any of it. The
// program inherits the standard streams and no other files. Safe on any thread.
#pragma once

#include <string>
#include <vector>

inline namespace engine {

// False when it cannot be started. Nothing waits for its end.
bool StartProcess(std::vector<std::string> command);

// Waits for its end, and says whether that was a success.
bool RunProcess(std::vector<std::string> command);

}  // namespace engine
