/*
 * Scrambles and restores data with a table that travels at the front of the result. Encoding and
 * decoding both run one TableStream over the length first and the data's ends second. Its position
 * carries on between the calls, so both sides must keep that order.
 */
#include "framework/ez_encrypt.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <span>

#include "engine/base/error.h"
#include "engine/io/file.h"

namespace EZEncrypt {
namespace {

constexpr std::size_t LENGTH_SIZE = 4;
constexpr std::uint32_t LENGTH_MASK = 0x7fffffff;

// The table, read round and round. Applying it twice from the same place undoes it.
class TableStream {
 public:
  explicit TableStream(std::string_view table) : m_Table(table) {}

  void Apply(std::span<char> bytes) {
    // The length takes table places 0 to 3, so the data starts at 4. A last block starts at 132
    // and wraps after 254, which gives its final five bytes places 0 to 4.
    for (char& byte : bytes) byte ^= m_Table.at(m_Position++ % DICT_SIZE);
  }

  void ApplyToEnds(std::span<char> data) {
    Apply(data.first(std::min(data.size(), ENCRYPT_BLOCK_SIZE)));
    // From 256 bytes on the two blocks cannot overlap. With 300 bytes, those from 128 to 171 stay
    // as they are.
    if (data.size() >= ENCRYPT_SIZE) Apply(data.last(ENCRYPT_BLOCK_SIZE));
  }

 private:
  std::string_view m_Table;
  std::size_t m_Position = 0;
};

}  // namespace

std::string CreateDictionary() {
  std::vector<unsigned char> table(DICT_SIZE);
  std::iota(table.begin(), table.end(), 0);
  std::shuffle(table.begin(), table.end(), std::mt19937(std::random_device()()));
  return {table.begin(), table.end()};
}

std::string EncodeBytes(std::string_view data, std::string_view dictionary) {
  std::string length;
  // The cast keeps the lowest byte of each shift: 300 becomes 0, 0, 1, 44.
  for (const int shift : {24, 16, 8, 0}) length += static_cast<char>(data.size() >> shift);
  std::string body(data);

  TableStream stream(dictionary);
  stream.Apply(length);
  stream.ApplyToEnds(body);
  return std::string(dictionary) + length + body;
}

std::string DecodeBytes(std::string_view scrambled) {
  if (scrambled.size() < DICT_SIZE + LENGTH_SIZE) throw DataError("scrambled file: no header");
  TableStream stream(scrambled.substr(0, DICT_SIZE));

  std::string length(scrambled.substr(DICT_SIZE, LENGTH_SIZE));
  stream.Apply(length);
  std::uint32_t claimed = 0;
  // Read as unsigned: a negative char would extend its sign over the higher bytes.
  for (const unsigned char byte : length) claimed = claimed << 8 | byte;

  // The claim only shortens the data: it never sizes a buffer.
  std::string data(scrambled.substr(DICT_SIZE + LENGTH_SIZE, claimed & LENGTH_MASK));
  stream.ApplyToEnds(data);
  return data;
}

void Encode(const std::filesystem::path& source, const std::filesystem::path& destination) {
  // The default dictionary is created anew per call, so encoding the same file twice gives
  // different output.
  WriteFile(destination, EncodeBytes(ReadFile(source)));
}

std::string Decode(const std::filesystem::path& source) { return DecodeBytes(ReadFile(source)); }

}  // namespace EZEncrypt
