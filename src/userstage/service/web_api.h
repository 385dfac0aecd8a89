// The transport of the user-stage service: one JSON POST for each operation, with the common fields
// in front. Nothing is thrown; every outcome is a status code. An expired session is renewed
// unseen.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/routine.h"
#include "userstage/wire.h"

namespace jp::co::vesko::physics::craft::webapi {

namespace ZindoCraftWebApiErrorCode {
constexpr int OK = 0;
// The client's own.
constexpr int ERROR_CLIENT_EXCEPTION = 10000;  // nothing was sent
constexpr int ERROR_HTTP_TIMEOUT = 10001;
constexpr int ERROR_HTTP_CONNECTION = 10002;
constexpr int ERROR_PARSE_RESPONSE = 10003;
// The service's.
constexpr int ERROR_BAD_REQUEST = 20000;
constexpr int ERROR_SERVER_MAINTENANCE = 20001;
constexpr int ERROR_SERVER_EXCEPTION = 20002;
constexpr int ERROR_DB_EXCEPTION = 20003;
constexpr int ERROR_SESSION = 20112;
constexpr int ERROR_HANDOFF_CODE_USED = 20113;
}  // namespace ZindoCraftWebApiErrorCode

// The account and its session, in the settings store. Writing nothing deletes, and every change is
// committed at once. The UUID and the session id are credentials: never log them.
class ZindoCraftWebApiPreference {
 public:
  static constexpr char PREFS_PREFIX[] = "jp.co.vesko.physics.craft.webapi.";

  static std::optional<std::string> UUID();
  static void SetUUID(const std::string& uuid);
  // A stored id that is no number drops the account, and so does storing none.
  static std::optional<std::int64_t> UserIdAsInteger();
  static void SetUserIdAsInteger(std::optional<std::int64_t> id);
  static std::optional<std::string> DisplayId();
  static void SetDisplayId(const std::string& id);
  static std::optional<std::string> SessionId();
  static void SetSessionId(const std::string& id);
};

// The fields in front of every request: the device, the game and the session.
Json WebApiCommonHeader();

// One call and its repeats.
class WebApiCall {
 public:
  static constexpr int HTTP_TIMEOUT = 60000;  // milliseconds of the calendar's time
  static constexpr int SESSION_ERROR_RETRY_LIMIT = 5;

  virtual ~WebApiCall() = default;

  // One run, at whose end the code is set. The call must outlive it.
  Routine ExecWebAPI();
  int GetLastErrorCode() const { return lastErrorCode; }
  bool Succeeded() const { return lastErrorCode == ZindoCraftWebApiErrorCode::OK; }

 private:
  virtual const char* GetWebApiUriWithRelative() const = 0;
  virtual Json RequestKeys() const = 0;
  // Throws DataError, and then changes nothing.
  virtual void ReadResponse(const Json& reply) = 0;

  Routine Post();
  void ReadReply(const std::string& body);

  int lastErrorCode = ZindoCraftWebApiErrorCode::OK;
};

// A string literal as a template argument.
template <std::size_t N>
struct RelativePath {
  constexpr RelativePath(const char (&literal)[N]) { std::copy_n(literal, N, text); }

  char text[N];
};

// The response is fresh only after a run that succeeded.
template <RelativePath PATH, class TRequest, class TResponse>
class WebApi : public WebApiCall {
 public:
  TRequest Request;
  TResponse Response;

 private:
  const char* GetWebApiUriWithRelative() const override { return PATH.text; }
  Json RequestKeys() const override { return ToWire(Request); }
  void ReadResponse(const Json& reply) override { Response = FromWire<TResponse>(reply); }
};

}  // namespace jp::co::vesko::physics::craft::webapi
