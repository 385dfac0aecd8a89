// Bytes as text, checksums and keyed digests. Bytes are held in strings. Safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline namespace engine {

// The standard alphabet, padded. Decoding skips white space and refuses anything else.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

// Written in lower case, read in either.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);

// RFC 3986: all but letters, digits and "-._~" becomes %XX, in upper case.
std::string PercentEncode(std::string_view text);
std::optional<std::string> PercentDecode(std::string_view text);

// ASCII letters only.
std::string ToLower(std::string_view text);

// The raw digests.
std::string HmacMd5(std::string_view key, std::string_view message);
std::string HmacSha1(std::string_view key, std::string_view message);
std::string Sha256(std::string_view bytes);

// zlib's.
std::uint32_t Crc32(std::string_view bytes);
std::uint32_t Adler32(std::string_view bytes);

// From the system's secure source; fit for keys.
std::string SecureRandomBytes(std::size_t count);
// Every character of the alphabet is equally likely.
std::string SecureRandomText(std::size_t length, std::string_view alphabet);

// Takes a time that does not tell where two secrets differ.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace engine
