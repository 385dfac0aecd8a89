/*
 * Sends an operation as a JSON POST, waits for the reply frame by frame and turns the outcome into
 * lastErrorCode. ExecWebAPI runs Post, which hands a finished body to ReadReply; after a session
 * error it logs in with the stored UUID and posts again. The session passes through the settings
 * store: ReadReply saves the id, and WebApiCommonHeader reads it back for the requests that
 * follow.
 */
#include "userstage/service/web_api.h"

#include <charconv>
#include <map>

#include "bridges/device_utility.h"
#include "engine/base/log.h"
#include "engine/io/settings_store.h"
#include "engine/net/http.h"
#include "engine/scene/world.h"
#include "framework/settings.h"
#include "userstage/service/web_api_operations.h"

namespace jp::co::vesko::physics::craft::webapi {
namespace {

using namespace ZindoCraftWebApiErrorCode;
using Preference = ZindoCraftWebApiPreference;

// An empty string counts as absent, so callers have only one kind of missing value to handle.
std::optional<std::string> ReadStored(const std::string& key) {
  std::string value = SettingsStore::GetString(Preference::PREFS_PREFIX + key);
  return value.empty() ? std::nullopt : std::optional(std::move(value));
}

// An absent key compares as empty, so clearing what is not there returns before any delete or
// commit.
void Store(const std::string& key, const std::string& value) {
  if (ReadStored(key).value_or("") == value) return;
  if (value.empty()) {
    SettingsStore::DeleteKey(Preference::PREFS_PREFIX + key);
  } else {
    SettingsStore::SetString(Preference::PREFS_PREFIX + key, value);
  }
  SettingsStore::Commit();
}

void DropAccount() {
  Preference::SetDisplayId("");
  Preference::SetUUID("");
}

HttpRequest StartRequest(std::string url, const Json& own_keys) {
  Json body = WebApiCommonHeader();
  for (const auto& [key, value] : own_keys.AsObject()) body.Set(key, value);
  // Works out at 2 * 60000 / 1000 = 120 seconds. Post gives up after 60, so a silent service is
  // reported as ERROR_HTTP_TIMEOUT and not as a connection error.
  constexpr float LONGER_THAN_THE_TIMEOUT = 2 * WebApiCall::HTTP_TIMEOUT / 1000.0f;
  constexpr std::size_t MAX_REPLY_BYTES = 32 << 20;
  return HttpRequest({.url = std::move(url),
                      .headers = {{"Content-Type", "application/json; charset=utf-8"}},
                      .body = body.Dump(),
                      .stall_seconds = LONGER_THAN_THE_TIMEOUT,
                      .max_body_size = MAX_REPLY_BYTES,
                      // It would carry the body, with the session and the UUID, wherever it points.
                      .follow_redirects = false});
}

// For each operation. Only reaching the limit resets a count; a success does not.
struct SessionRenewals {
  std::map<std::string, int> sessionIdRetryCount;
};

// With the limit at 5, the first five session errors of a path count 1 to 5 and allow a renewal.
// The sixth makes 6, which is set back to 0 and refused, so that call ends with ERROR_SESSION and
// a later one may renew again.
bool MayRenewSession(const char* path) {
  int& count = World::State<SessionRenewals>().sessionIdRetryCount[path];
  if (++count > WebApiCall::SESSION_ERROR_RETRY_LIMIT) count = 0;
  return count > 0;
}

}  // namespace

Json WebApiCommonHeader() {
  using trevosk::krandelplugin::device::DeviceUtility;
  // Indexed by the value of GetOSName, so the order must match that enum.
  constexpr const char* OS_NAMES[] = {"android", "ios", "unknown"};
  const DeviceUtility& device = DeviceUtility::Instance();
  return Json::Object{{"os_name", OS_NAMES[static_cast<int>(device.GetOSName())]},
                      {"os_version", device.GetOSVersion()},
                      {"app_version", device.GetAppVersionName()},
                      {"device_name", device.GetDeviceName()},
                      {"platform_name", "GooglePlayStore"},
                      {"locale", device.GetLocale()},
                      {"user_id", ToWire(Preference::UserIdAsInteger())},
                      {"session_id", ToWire(Preference::SessionId())}};
}

std::optional<std::string> Preference::UUID() { return ReadStored("u_uid"); }

void Preference::SetUUID(const std::string& uuid) { Store("u_uid", uuid); }

std::optional<std::int64_t> Preference::UserIdAsInteger() {
  const std::optional<std::string> text = ReadStored("uid");
  if (!text) return std::nullopt;
  std::int64_t id = 0;
  const char* end = text->data() + text->size();
  const auto [parsed_to, error] = std::from_chars(text->data(), end, id);
  // The whole text has to be the number: "12a" parses as 12 but stops before the end, and so is
  // refused like a value too large for 64 bits.
  if (error == std::errc() && parsed_to == end) return id;
  DropAccount();
  return std::nullopt;
}

void Preference::SetUserIdAsInteger(std::optional<std::int64_t> id) {
  Store("uid", id ? std::to_string(*id) : "");
  if (!id) DropAccount();
}

std::optional<std::string> Preference::DisplayId() { return ReadStored("display_uid"); }

void Preference::SetDisplayId(const std::string& id) { Store("display_uid", id); }

std::optional<std::string> Preference::SessionId() { return ReadStored("sid"); }

void Preference::SetSessionId(const std::string& id) { Store("sid", id); }

Routine WebApiCall::ExecWebAPI() {
  co_await Post();
  while (lastErrorCode == ERROR_SESSION && MayRenewSession(GetWebApiUriWithRelative())) {
    ZindoCraftWebApiAuthUserAccount login;
    // Cleared first, so the login itself goes out with a null session_id and not the expired one.
    Preference::SetSessionId("");
    login.Request.UUID = Preference::UUID();
    // The login is a call like any other, so a session error on it is counted under its own path.
    co_await login.ExecWebAPI();
    // A failed login becomes the outcome of this call, whose own request is then not repeated.
    lastErrorCode = login.GetLastErrorCode();
    if (!Succeeded()) co_return;
    co_await Post();
  }
}

Routine WebApiCall::Post() {
  const std::string url = Settings::Current().user_stage_service + GetWebApiUriWithRelative();
  // Every request carries a credential.
  if (!url.starts_with("https://") && !Http::IsLoopback(url)) {
    WriteLog(LogLevel::Error, "the user-stage service needs an https address, or one on loopback");
    lastErrorCode = ERROR_CLIENT_EXCEPTION;
    co_return;
  }

  const HttpRequest request = StartRequest(url, RequestKeys());
  const double deadline = Time::UnixNow() + HTTP_TIMEOUT / 1000.0;
  while (!request.IsDone() && Time::UnixNow() <= deadline) co_await NextFrame();

  // Asks the request and not the clock, so a reply that is complete when the deadline passes is
  // still read.
  if (!request.IsDone()) {
    lastErrorCode = ERROR_HTTP_TIMEOUT;
  } else if (!request.Error().empty()) {
    lastErrorCode = ERROR_HTTP_CONNECTION;
  } else {
    ReadReply(request.Body());
  }
}

void WebApiCall::ReadReply(const std::string& body) {
  try {
    const Json reply = Json::Parse(body, "reply");
    const WireReader wire(reply);
    wire("status_code", lastErrorCode);
    // With an error code nothing further is read, so session_id and the operation's keys are
    // required only with OK.
    if (!Succeeded()) return;
    std::string session;
    wire("session_id", session);
    // Stored before the response is read, so the new session is kept even if ReadResponse throws.
    // A null session_id reads as empty and deletes the stored one.
    Preference::SetSessionId(session);
    ReadResponse(reply);
  } catch (const DataError& error) {
    WriteLog(LogLevel::Error, std::string(GetWebApiUriWithRelative()) + ": " + error.what());
    lastErrorCode = ERROR_PARSE_RESPONSE;
  }
}

}  // namespace jp::co::vesko::physics::craft::webapi
