// Each endpoint's request, and what becomes of its reply. Replies can hold transfer codes, session
// keys and accounts, so none is logged.
#include <algorithm>

#include "bridges/utility_plugin.h"
#include "engine/base/error.h"
#include "framework/debug.h"
#include "framework/system_language_manager.h"
#include "progress/game_data.h"
#include "progress/game_server_request.h"
#include "progress/hooks.h"
#include "progress/network_manager_script.h"
#include "progress/save_data.h"
#include "progress/stored_forms.h"

namespace {

using Request = GameServerRequest;
using Reply = GameServerReply;

constexpr const char* PLATFORM = NetworkManagerScript::CREATE_HEADER_PLATFORM;

template <class T>
Json ListOf(const std::vector<T>& values) {
  return Json::Array(values.begin(), values.end());
}

Json::Object PlatformAndLanguage() {
  return {{"platform", PLATFORM}, {"lang", SystemLanguageManager::getLanguageIndex()}};
}

// Only null becomes empty. Any other value goes through AsString, so a number is not quietly taken
// for a missing text.
std::string TextOrEmpty(const Json& value) { return value.IsNull() ? "" : value.AsString(); }

// Hands a proper reply to `read`, which must change nothing until it has read all that it needs.
void ReadContent(const Reply& reply, void (*read)(const Json&)) {
  // Neither the early return nor the catch below reports anything to the caller. The operations
  // run their callbacks after this call in either case, so a callback cannot tell from being
  // called that something was read.
  const Json content = reply.Content();
  if (content.IsNull()) return;
  try {
    read(content);
  } catch (const DataError&) {
    Debug::LogWarning("the game server's reply is malformed");
  }
}

void ReadBootSwitches(const Json& reply) {
  // Only the number 1 switches a flag on; 0 or 2 leaves it off.
  const auto flag = [&](std::string_view key) { return reply[key].AsInt64() == 1; };
  // The switches are read into a copy that replaces the state in the last line. If a member in the
  // middle throws, the state keeps its old values instead of a mixture.
  GameData::Store next = GameData::State();
  next.IsReviewMode = flag("review_flag");
  next.ShowIconAdFlag = flag("show_icon_ad_flag");
  next.IsUpdateAnnouce = flag("announce_update_flag");
  next.StageCompositionPath = TextOrEmpty(reply["stage_composition_path"]);
  next.AssetBundleBaseURL = TextOrEmpty(reply["assetbundle_base_url"]);
  next.FbRelated = flag("fb_related");
  next.ShowCraftPlayFlag = flag("show_craft_play_flag");
  next.ReviewPopupFlag = flag("review_popup_flag");
  next.ShowMirrativFlag = flag("show_mirrativ_flag");
  GameData::State() = std::move(next);
}

void ReadNewUser(const Json& reply) {
  // The id is read before it is assigned, so a reply without a proper one leaves the old id in
  // place and SaveUserInfo is not reached.
  GameData::State().UserID = reply["user_id"].AsString();
  GameData::SaveUserInfo();
}

void ReadSummary(const Json& reply) { GameData::SetStageSummary(reply["stage_summary_list"]); }

std::optional<std::vector<int>> ReadLinkedPages(const Json& list) {
  // Without a list the result is nullopt, which stays distinct from the empty vector that an empty
  // list gives.
  if (!list.IsArray()) return std::nullopt;
  std::vector<std::pair<int, int>> links;
  for (const Json& link : list.AsArray()) {
    links.emplace_back(link["index"].AsInt(), link["stage_id"].AsInt());
  }
  // The pages are put in the order of their index, not of their arrival: {index 2, page 30},
  // {index 1, page 31} gives 31, 30. Links with equal indexes keep the server's order.
  std::ranges::stable_sort(links, {}, &std::pair<int, int>::first);

  std::vector<int> stage_uids;
  for (const auto& [index, stage_uid] : links) stage_uids.push_back(stage_uid);
  return stage_uids;
}

// The texts may be null and then read as empty. The numbers have no such fallback, so an event has
// to bring them all.
EventInfo ReadEvent(const Json& event) {
  EventInfo info;
  info.Id = event["event_id"].AsInt();
  info.StageLabelId = event["stagelabel_id"].AsInt();
  info.Name = TextOrEmpty(event["name"]);
  info.StartTime = TextOrEmpty(event["start_time"]);
  info.EndTime = TextOrEmpty(event["end_time"]);
  info.ShowTime = TextOrEmpty(event["show_at"]);
  info.HideTime = TextOrEmpty(event["hide_at"]);
  info.CollaboURL = TextOrEmpty(event["notification_url"]);
  info.StartUnlockNum = event["start_unlock_num"].AsInt();
  info.EventStatus = event["event_status"].AsInt();
  info.SerialMenuIndex = event["serial_menu_index"].AsInt();
  info.LinkStageLabelId = ReadLinkedPages(event["link_stage_list"]);
  return info;
}

void ReadEvents(const Json& reply) {
  std::vector<EventInfo> events;
  // All events are read before the first is registered. With a single loop, a malformed third
  // event would leave the first two registered.
  for (const Json& event : reply["event_list"].AsArray()) events.push_back(ReadEvent(event));
  for (const EventInfo& event : events) ProgressHooks::Current().register_event(event);
}

// What a transfer callback is told. The defaults describe a request without a usable answer: no
// status, not proper, no secret. Publishing and starting use `proper` to decide whether the
// connecting view stays up.
struct TransferOutcome {
  std::string server_code;
  int status = -1;
  bool proper = false;  // the server has answered the request itself, with a yes or a no
  std::string secret;   // the reply's code or session key
};

// Sorts a reply into failed, bare, maintenance, malformed or proper, in that order. `secret_key`
// names the member to hand out as the secret; giving one also means that an empty body is no
// longer accepted as an acknowledgement.
TransferOutcome OutcomeOf(const Reply& reply, std::string_view secret_key = {}) {
  if (reply.failed) return {reply.server_code, reply.status};
  // A bare acknowledgement will do where nothing else is wanted.
  if (reply.text.empty() && secret_key.empty()) return {reply.server_code};

  const Json body = reply.Parsed();
  if (body.Has(NetworkManagerScript::MAINTENANCE_PARAM)) return {"503"};
  if (body.IsNull()) return {"500"};
  try {
    // A body without status_code counts as status 0, which is a success.
    const int status = body.Has("status_code") ? body["status_code"].AsInt() : 0;
    const std::string secret = TextOrEmpty(body[secret_key]);
    // Status 0 and 4 keep the HTTP code. Status 3 under HTTP "200" becomes "400", yet the outcome
    // is still proper, because the server did answer the request itself.
    return {status == 0 || status == 4 ? reply.server_code : "400", status, true, secret};
  } catch (const DataError&) {
    return {"500"};
  }
}

// A reply that carries a transfer code or a session key is logged without its body.
void LogTransferReply(std::string_view operation, const Reply& reply, bool holds_secret) {
  Debug::Log(fmt::format("{} : {}", operation, holds_secret ? Debug::WITHHELD : reply.text));
}

// The returned action runs after this call has ended and holds `operation` as a view, so callers
// must pass a string literal or other text that lives as long. An empty `operation` turns the
// logging off.
Action<const Reply&> ReportOutcome(NetworkManagerScript::OnTransfer callback,
                                   std::string_view operation = {}) {
  return [callback, operation](const Reply& reply) {
    if (!operation.empty()) LogTransferReply(operation, reply, false);
    const TransferOutcome outcome = OutcomeOf(reply);
    callback(outcome.server_code, outcome.status);
  };
}

// A code is typed by hand, and the server makes it of capitals and digits only: a space or a small
// letter is the player's slip.
std::string TypedCode(std::string_view text) {
  // " ab 12c" becomes "AB12C". The range from '\t' to '\r' covers tabs and line breaks, as a
  // pasted code may bring them. Other characters pass unchanged and are left for the server to
  // judge.
  std::string code;
  for (const char c : text) {
    if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
    code += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return code;
}

Request PassRequest(std::string_view endpoint, const std::string& pass) {
  return Request::Transfer(endpoint, WriteExactJson(Json::Object{{"pass", TypedCode(pass)}}));
}

}  // namespace

void NetworkManagerScript::SendThenHide(Request request, OnReply on_reply) {
  ShowConnectView();
  Send(std::move(request), [this, on_reply](const Reply& reply) {
    // The view still covers the callback while it runs. Guard stands between the two because an
    // error that got past this line would skip HideConnectView and leave the view up with its
    // input lock.
    World::Current().Guard(Object(), [&] { on_reply(reply); });
    HideConnectView();
  });
}

void NetworkManagerScript::SendAndHideFirst(Request request, OnReply on_reply) {
  ShowConnectView();
  Send(std::move(request), [this, on_reply](const Reply& reply) {
    // The view is down before the callback starts, so whatever the callback shows is not taken
    // away again by this hide.
    HideConnectView();
    on_reply(reply);
  });
}

void NetworkManagerScript::SendForText(Request request, OnText callback) {
  SendThenHide(std::move(request), [callback](const Reply& reply) {
    // Content() decides whether the reply is usable, but the callback gets the raw text. The body
    // of an unusable reply is therefore not mistaken for an answer.
    callback(reply.Content().IsNull() ? std::string() : reply.text);
  });
}

void NetworkManagerScript::SendForSummary(Request request, Action<> callback) {
  SendThenHide(std::move(request), [callback](const Reply& reply) {
    Debug::Log("************ GetStageSummary" + reply.text);
    // The summary is stored before the callback runs, so the callback can read it from GameData.
    ReadContent(reply, ReadSummary);
    callback();
  });
}

void NetworkManagerScript::GetContextData(const std::string& platform, const std::string& version,
                                          Action<> callback) {
  const Json::Object parameters = {{"user_id", GameData::State().UserID},
                                   {"platform", platform},
                                   {"version_name", version},
                                   {"fb_id", ""}};
  Send(Request::Post("boot", parameters), [callback](const Reply& reply) {
    // When the callback runs, the switches are either all from this reply or all as they were
    // before.
    ReadContent(reply, ReadBootSwitches);
    callback();
  });
}

void NetworkManagerScript::GetUserInfo(Action<> callback) {
  SendThenHide(Request::Get("inituser"), [callback](const Reply& reply) {
    ReadContent(reply, ReadNewUser);
    callback();
  });
}

void NetworkManagerScript::PostCleared(int stage, int draw_count) {
  Request request = Request::Post(
      "cleared",
      {{"user_id", GameData::State().UserID}, {"draw_count", draw_count}, {"stage", stage}});
  // The report runs while the player may be busy, so a failure must not open the dialog: Exchange
  // then calls back at once and the report is dropped. The small indicator, unlike the connecting
  // view, takes no input lock.
  request.offer_retry = false;
  ShowConnectSmallView();
  Send(std::move(request), [this](const Reply&) { HideConnectSmallView(); });
}

void NetworkManagerScript::GetStageSummary(const std::vector<int>& ids, Action<> callback) {
  SendForSummary(Request::Post("stagesummaryids", {{"stage_ids", ListOf(ids)}}), callback);
}

void NetworkManagerScript::GetEventInfo(Action<> callback) {
  // The events are registered under the view, which is hidden before the callback runs.
  ShowConnectView();
  // Neither helper fits here: SendAndHideFirst would hide the view before the events are
  // registered, and SendThenHide only after the callback.
  Send(Request::Post("eventlist", PlatformAndLanguage()), [this, callback](const Reply& reply) {
    ReadContent(reply, ReadEvents);
    HideConnectView();
    callback();
  });
}

void NetworkManagerScript::GetInfomationList(Action<const Json&> callback) {
  const Request request = Request::Post("information", PlatformAndLanguage());
  SendAndHideFirst(request, [callback](const Reply& reply) {
    const Json list = reply.Content()["information_list"];
    // Anything but a list is passed on as null, so a caller can tell a failure from an empty list.
    callback(list.IsArray() ? list : Json());
  });
}

void NetworkManagerScript::GetEventStageInfo(const std::vector<int>& cleared_list, int event_id,
                                             OnText callback) {
  const Json::Object parameters = {{"cleared_list", ListOf(cleared_list)},
                                   {"event_id", event_id},
                                   {"lang", SystemLanguageManager::getLanguageIndex()},
                                   {"user_id", GameData::State().UserID}};
  SendForText(Request::Post("event/info", parameters), callback);
}

void NetworkManagerScript::GetSkelbaneCollaboInfo(OnText callback) {
  SendForText(Request::Post("eventskelbane", {}), callback);
}

// The empty action drops the reply, so the view's coming and going is all that shows.
void NetworkManagerScript::CheckAuthHeader() { SendThenHide(Request::Get("authcheck"), {}); }

void NetworkManagerScript::SavedataTransferIdPublish(OnTransferIdPublish callback) {
  ShowConnectView();
  const std::string document = SaveData::ToJson(false);
  Debug::Log("*** JSON : " + SaveData::ForLog(document));
  // The digest is computed over the very string that is sent. Writing the document anew between
  // the two steps could change its text and break the match.
  const std::string digest = SaveData::ComputeHMACMD5(document);
  Debug::Log(fmt::format("*** MD5 : {}", Debug::WITHHELD));
  Send(Request::Transfer("takeover/upload", document, digest),
       [this, callback](const Reply& reply) {
         LogTransferReply("SavedataTransferIdPublish", reply, true);
         const TransferOutcome outcome = OutcomeOf(reply, "pass");
         // A proper refusal, say outcome "400", also leaves the view up. The callback's owner has
         // to hide it whenever the server has answered, not only on success.
         if (!outcome.proper) HideConnectView();
         callback(outcome.server_code, outcome.status, outcome.secret);
       });
}

void NetworkManagerScript::SavedataTransferReceivedCode(const std::string& pass,
                                                        OnTransfer callback) {
  SendThenHide(PassRequest("takeover/recievedcode", pass),
               ReportOutcome(callback, "SavedataTransferRecievedCode"));
}

void NetworkManagerScript::SavedataTransferCancel(const std::string& transfer_id,
                                                  OnTransfer callback) {
  // No operation name is given, so this reply is not logged, unlike those of the received-code and
  // finish requests.
  SendAndHideFirst(PassRequest("takeover/cancel", transfer_id), ReportOutcome(callback));
}

void NetworkManagerScript::SavedataTransferStart(const std::string& transfer_id,
                                                 OnSavedataTransferStart callback) {
  ShowConnectView();
  Send(PassRequest("takeover/start", transfer_id), [this, callback](const Reply& reply) {
    LogTransferReply("SavedataTransferStart", reply, true);
    const TransferOutcome outcome = OutcomeOf(reply, "session_key");
    if (outcome.proper) {
      // The reply's text goes out unparsed beside the digest header, because a document that was
      // parsed and written again might no longer match it.
      callback(outcome.server_code, reply.text, reply.digest, outcome.status, outcome.secret);
    } else {
      // No owner takes over the view in this branch, so it is hidden here, and the document,
      // digest and session key are passed as empty texts.
      HideConnectView();
      callback(outcome.server_code, "", "", outcome.status, "");
    }
  });
}

void NetworkManagerScript::SavedataTransferEnd(const std::string& transfer_id,
                                               const std::string& session_key,
                                               OnTransfer callback) {
  // The body is built here because PassRequest has no place for a session key. The code still goes
  // through TypedCode, so it matches what PassRequest sent for the same typing at the start.
  const Json body = Json::Object{{"pass", TypedCode(transfer_id)}, {"session_key", session_key}};
  SendAndHideFirst(Request::Transfer("takeover/finish", WriteExactJson(body)),
                   ReportOutcome(callback, "SavedataTransferEnd"));
}

void NetworkManagerScript::GetStageSummary(Action<> callback) {
  SendForSummary(Request::Get("stagesummary"), callback);
}

// Uses the endpoint of the overload without a range, but by Post, since the offset and count have
// to travel as parameters.
void NetworkManagerScript::GetStageSummary(int offset, int count, Action<> callback) {
  SendForSummary(Request::Post("stagesummary", {{"offset", offset}, {"num", count}}), callback);
}

void NetworkManagerScript::GetFriendClearInfo(int stage, const std::vector<std::string>& friends,
                                              OnText callback) {
  SendForText(Request::Post("fbstage", {{"stage", stage}, {"fb_ids", ListOf(friends)}}), callback);
}

// Leaves out the stage and uses another endpoint than the overload above; the replies of both are
// handed on as text.
void NetworkManagerScript::GetFriendClearInfo(const std::vector<std::string>& friends,
                                              OnText callback) {
  SendForText(Request::Post("stagesummaryfb", {{"fb_ids", ListOf(friends)}}), callback);
}

void NetworkManagerScript::PostRegisterFBUserId(const std::string& fb_user_id) {
  const Json::Object parameters = {{"user_id", GameData::State().UserID}, {"fb_id", fb_user_id}};
  SendThenHide(Request::Post("fbrelation", parameters), {});
}

void NetworkManagerScript::GetStageComposition(OnText callback) {
  // Platform and version are filled in here, whereas GetContextData takes both from its caller.
  const Json::Object parameters = {{"platform", PLATFORM},
                                   {"version_name", UtilityPlugin::GetApplicationVersionName()}};
  SendForText(Request::Post("stagecomposition", parameters), callback);
}
