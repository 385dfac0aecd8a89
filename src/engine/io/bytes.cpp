/*
 * Turns 32-bit integers into four bytes and back in either byte order, and hands out a byte buffer
 * piece by piece with its bounds checked.
 */
#include "engine/io/bytes.h"

#include <fmt/format.h>

#include "engine/base/error.h"

inline namespace engine {
namespace {

int ShiftOf(int byte_index, Endian order) {
  return 8 * (order == Endian::Little ? byte_index : 3 - byte_index);
}

}  // namespace

void AppendInt32(std::string& bytes, std::int32_t value, Endian order) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> ShiftOf(i, order));
}

std::int32_t ByteReader::Int32(Endian order) {
  const std::string_view bytes = Take(4);
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    // Widened through unsigned char, as a byte from 0x80 up would otherwise spread its sign over
    // the higher bytes.
    value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << ShiftOf(i, order);
  }
  return static_cast<std::int32_t>(value);
}

// The result points into the caller's buffer, which must outlive it. A failed call consumes
// nothing.
std::string_view ByteReader::Take(std::int64_t count) {
  if (count < 0 || count > std::ssize(m_Rest)) {
    Fail(fmt::format("{} bytes are called for where {} are left", count, m_Rest.size()));
  }
  const std::string_view taken = m_Rest.substr(0, count);
  m_Rest.remove_prefix(count);
  return taken;
}

void ByteReader::Fail(std::string_view problem) const {
  throw DataError(fmt::format("{}: {}", m_Origin, problem));
}

}  // namespace engine
