/*
 * Converts bytes to and from Base64, hex and percent-encoding, and wraps the digests, checksums
 * and random source of OpenSSL and zlib. The decoders answer malformed text with nullopt, while a
 * library that refuses its work makes the wrappers throw. No function keeps state of its own, and
 * Raw and Writable adapt strings to the libraries' unsigned pointers.
 */
#include "engine/io/encoding.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>

#include "engine/base/error.h"

inline namespace engine {
namespace {

// Never null: to OpenSSL a null key means "the one used last".
const unsigned char* Raw(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Writable(std::string& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

bool IsAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Hmac(const EVP_MD* digest, std::string_view key, std::string_view message) {
  std::string result(EVP_MD_get_size(digest), '\0');
  if (!HMAC(digest, Raw(key), static_cast<int>(key.size()), Raw(message), message.size(),
            Writable(result), nullptr)) {
    throw std::runtime_error("this system's OpenSSL refuses the digest");
  }
  return result;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
  // EVP_EncodeBlock also writes a closing NUL, hence the extra byte, which the resize cuts off
  // again. 5 bytes make 8 characters in a buffer of 9.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Writable(text), Raw(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  // Only "=" at the very end counts as padding; one anywhere else fails the digit check below.
  const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
  const auto is_digit = [](char c) { return IsAlphanumeric(c) || c == '+' || c == '/'; };
  if (digits.size() % 4 != 0 || !std::all_of(digits.begin(), digits.end() - padding, is_digit)) {
    return std::nullopt;
  }
  std::string bytes(digits.size() / 4 * 3, '\0');
  EVP_DecodeBlock(Writable(bytes), Raw(digits), static_cast<int>(digits.size()));
  // EVP_DecodeBlock decodes padding as zero bytes, which have to be cut off: "TWE=" gives 3 bytes,
  // of which 2 are kept.
  return bytes.substr(0, bytes.size() - padding);
}

std::string ToHex(std::string_view bytes) {
  std::string text;
  for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

std::optional<std::string> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (; !text.empty(); text.remove_prefix(2)) {
    unsigned char byte = 0;
    const char* end = text.data() + 2;
    // from_chars stops at the first character that is no hex digit, so a pair such as "4g" ends
    // early and is refused.
    if (std::from_chars(text.data(), end, byte, 16).ptr != end) return std::nullopt;
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    if (IsAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    const std::optional<std::string> byte = FromHex(text.substr(i + 1, 2));
    // A "%" as the last character leaves nothing to decode, which FromHex takes as valid and
    // empty. After a lone digit it fails by the odd length.
    if (!byte || byte->empty()) return std::nullopt;
    decoded += *byte;
    i += 2;
  }
  return decoded;
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

std::string HmacMd5(std::string_view key, std::string_view message) {
  return Hmac(EVP_md5(), key, message);
}

std::string HmacSha1(std::string_view key, std::string_view message) {
  return Hmac(EVP_sha1(), key, message);
}

std::string Sha256(std::string_view bytes) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  SHA256(Raw(bytes), bytes.size(), Writable(digest));
  return digest;
}

std::uint32_t Crc32(std::string_view bytes) { return crc32_z(0, Raw(bytes), bytes.size()); }

std::uint32_t Adler32(std::string_view bytes) {
  // The inner call with a null buffer yields Adler-32's starting value, which is 1 and not 0.
  return adler32_z(adler32_z(0, nullptr, 0), Raw(bytes), bytes.size());
}

std::string SecureRandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Writable(bytes), static_cast<int>(count)) != 1) {
    throw std::runtime_error("the system's secure random source has failed");
  }
  return bytes;
}

std::string SecureRandomText(std::size_t length, std::string_view alphabet) {
  if (alphabet.empty() || alphabet.size() > 256) throw UsageError("alphabet of unusable size");
  // Bytes from here up are thrown away, as the remainder would favour the first characters. With
  // 62 characters the limit is 248: the values 248 to 255 would give the first 8 an extra chance.
  const std::size_t unbiased_end = 256 - 256 % alphabet.size();
  std::string text;
  while (text.size() < length) {
    // Asks for as many bytes as are still missing; the outer loop makes up for those dropped.
    for (const unsigned char byte : SecureRandomBytes(length - text.size())) {
      if (byte < unbiased_end) text += alphabet[byte % alphabet.size()];
    }
  }
  return text;
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  // The sizes must agree first, because CRYPTO_memcmp reads a.size() bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(Raw(a), Raw(b), a.size()) == 0;
}

}  // namespace engine
