// The scrambled form in which hint movies are served. It only keeps a download from being playable
// as it is; it protects nothing.
//
//   255 bytes   a random table
//   4 bytes     the data's length, big-endian
//   the data
//
// The length, the data's first 128 bytes and, from 256 bytes on, its last 128 are XORed with the
// table, which runs on from one to the next and starts over at its end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace EZEncrypt {

constexpr std::size_t DICT_SIZE = 255;
constexpr std::size_t ENCRYPT_BLOCK_SIZE = 128;
constexpr std::size_t ENCRYPT_SIZE = 256;

// The values 0 to 254 in random order.
std::string CreateDictionary();

std::string EncodeBytes(std::string_view data, std::string_view dictionary = CreateDictionary());
// Restores as much as there is of a form that was cut short. Throws DataError without a header.
std::string DecodeBytes(std::string_view scrambled);

// Both throw when a file cannot be read or written.
void Encode(const std::filesystem::path& source, const std::filesystem::path& destination);
std::string Decode(const std::filesystem::path& source);

}  // namespace EZEncrypt
