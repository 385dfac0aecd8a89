// Reading and writing binary formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline namespace engine {

enum class Endian { Little, Big };

void AppendInt32(std::string& bytes, std::int32_t value, Endian order);

// Walks over bytes that it does not own. Reading past their end throws DataError, naming `origin`.
class ByteReader {
 public:
  ByteReader(std::string_view bytes, std::string origin)
      : m_Rest(bytes), m_Origin(std::move(origin)) {}

  std::int32_t Int32(Endian order);
  // A negative count is an error too.
  std::string_view Take(std::int64_t count);
  std::size_t Remaining() const { return m_Rest.size(); }

  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  std::string_view m_Rest;
  std::string m_Origin;
};

}  // namespace engine
