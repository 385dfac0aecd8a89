// What travels to and from the game server. For NetworkManagerScript's own use.
#pragma once

#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/net/http.h"

struct GameServerRequest {
  enum class Kind {
    Get,
    Post,
    Transfer,  // a POST that is signed once, however often it is sent
  };

  // `endpoint` is what follows "/zindosrv/".
  static GameServerRequest Get(std::string_view endpoint);
  static GameServerRequest Post(std::string_view endpoint, Json::Object parameters);
  static GameServerRequest Transfer(std::string_view endpoint, std::string json,
                                    std::string digest = {});

  // Signed as of now, with the user id as the nonce. The signature does not cover the body.
  HttpOptions Signed() const;

  Kind kind = Kind::Post;
  std::string url;
  std::optional<std::string> body;
  std::string digest;       // for the "md5" header, unless empty
  bool offer_retry = true;  // a time-out opens the failure dialog
};

// As constructed: no reply came.
struct GameServerReply {
  static GameServerReply Of(const HttpRequest& finished, GameServerRequest::Kind kind);

  // The body, if the request succeeded and that is a JSON object; else null.
  Json Parsed() const;
  // The same, but null for a maintenance reply too.
  Json Content() const;

  bool failed = true;
  std::string server_code;  // the HTTP status; without one, the start of the error's text
  std::string text;
  std::string digest;  // the "MD5" header
  int status = -1;     // the "ZINDOSTATUS" header of a failure
};
