#pragma once

#include <stdexcept>

// The engine's names are usable unqualified; write engine::Name where a game name hides one.
inline namespace engine {

// A file or a message is not what it should be. The text names the file and the place.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Code broke a contract, such as using an empty Ref. Caught at the edge of the running callback.
class UsageError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace engine
