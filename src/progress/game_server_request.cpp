/*
 * Builds requests to the game server and reads its replies. Get, Post and Transfer fix the address
 * and body, and Signed adds the headers at the moment it is called. Once the request has finished,
 * Of condenses it into a reply, from which Parsed and Content extract JSON. Bad or missing content
 * comes out as null, not as an exception.
 */
#include "progress/game_server_request.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "framework/request_signature.h"
#include "framework/settings.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"
#include "progress/stored_forms.h"

namespace {

std::string UrlOf(std::string_view endpoint) {
  return fmt::format("{}/zindosrv/{}", Settings::Current().game_server, endpoint);
}

HttpHeaders CreateAuthHeader(const std::string& method, const std::string& url) {
  const Settings& settings = Settings::Current();
  const std::string& user_id = GameData::State().UserID;
  const RequestSignature signature{
      .method = method,
      .url = url,
      .nonce = user_id.empty() ? "InitUser" : user_id,
      .product_key = settings.product_key,
      .timestamp = std::to_string(static_cast<std::int64_t>(Time::UnixNow()))};
  return {{"authorization", signature.Header(settings.signing_key)},
          {"Content-Type", "application/json; charset=utf-8"}};
}

// A missing header and one that is not a decimal number both give -1, the same value a reply
// starts with.
int StatusNumber(const std::optional<std::string>& header) {
  try {
    return header ? ParseDecimal(*header) : -1;
  } catch (const DataError&) {
    return -1;
  }
}

}  // namespace

GameServerRequest GameServerRequest::Get(std::string_view endpoint) {
  return {.kind = Kind::Get, .url = UrlOf(endpoint)};
}

GameServerRequest GameServerRequest::Post(std::string_view endpoint, Json::Object parameters) {
  return {.url = UrlOf(endpoint), .body = WriteExactJson(std::move(parameters))};
}

GameServerRequest GameServerRequest::Transfer(std::string_view endpoint, std::string json,
                                              std::string digest) {
  return {Kind::Transfer, UrlOf(endpoint), std::move(json), std::move(digest)};
}

HttpOptions GameServerRequest::Signed() const {
  // The timestamp is taken here, so each call yields a fresh signature. Transfer is signed as a
  // plain POST.
  HttpHeaders headers = CreateAuthHeader(kind == Kind::Get ? "GET" : "POST", url);
  if (!digest.empty()) headers.emplace_back("md5", digest);
  return {.url = url, .headers = std::move(headers), .body = body};
}

GameServerReply GameServerReply::Of(const HttpRequest& finished, GameServerRequest::Kind kind) {
  GameServerReply reply;
  const std::string& error = finished.Error();
  // An empty body fails a GET, which is sent to fetch something, but not the other kinds.
  reply.failed =
      !error.empty() || (kind == GameServerRequest::Kind::Get && finished.Body().empty());
  // Status 0 means there is no HTTP status, so an error such as "timeout: host" gives "timeout".
  reply.server_code =
      finished.Status() != 0 ? std::to_string(finished.Status()) : SplitText(error, ":").front();
  if (reply.failed) {
    reply.status = StatusNumber(finished.Header("ZINDOSTATUS"));
  } else {
    reply.text = finished.Body();
    reply.digest = finished.Header("MD5").value_or("");
  }
  return reply;
}

Json GameServerReply::Parsed() const {
  if (failed) return {};
  try {
    Json body = Json::Parse(text);
    // Arrays, numbers and other valid JSON become null, so callers can look up members without
    // checking the type.
    return body.IsObject() ? std::move(body) : Json();
  } catch (const DataError&) {
    return {};
  }
}

Json GameServerReply::Content() const {
  Json body = Parsed();
  // Callers that must notice maintenance need Parsed, because here it looks the same as a failure.
  return body.Has(NetworkManagerScript::MAINTENANCE_PARAM) ? Json() : std::move(body);
}
