#pragma once

#include <random>
#include <string>
#include <vector>

// `bytes` cut at every length, then with a few bytes changed at seeded places. None equals `bytes`.
inline std::vector<std::string> DamagedCopies(const std::string& bytes, int mutations = 500) {
  std::vector<std::string> copies;
  for (std::size_t size = 0; size < bytes.size(); ++size) copies.push_back(bytes.substr(0, size));
  std::mt19937 random(1);
  for (int i = 0; i < mutations; ++i) {
    std::string copy = bytes;
    for (int change = 0; change <= i % 3; ++change) {
      const std::size_t place = random() % copy.size();
      copy[place] = static_cast<char>(random());
    }
    if (copy != bytes) copies.push_back(std::move(copy));
  }
  return copies;
}
