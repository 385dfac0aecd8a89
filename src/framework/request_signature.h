// How a game signs a request to the game server, and so what the server has to check.
#pragma once

#include <string>

#include "engine/io/encoding.h"

// It covers neither the body nor the other headers.
struct RequestSignature {
  // In 40 lower-case hexadecimal digits.
  std::string Hash(const std::string& signing_key) const {
    const std::string parameters =
        "nonce=" + nonce + "&product_key=" + product_key + "&timestamp=" + timestamp;
    return ToHex(
        HmacSha1(signing_key, method + "&" + PercentEncode(url) + "&" + PercentEncode(parameters)));
  }

  // The value of the "authorization" header.
  std::string Header(const std::string& signing_key) const {
    return "timestamp=" + timestamp + ",product_key=" + product_key + ",hash=" + Hash(signing_key) +
           ",nonce=" + nonce;
  }

  std::string method;
  std::string url;
  std::string nonce;
  std::string product_key;
  std::string timestamp;  // whole seconds since 1970
};
