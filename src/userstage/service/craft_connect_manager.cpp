/*
 * Turns each request to the service into a routine that runs one API object and then hands its
 * outcome to a callback. The public methods mostly just choose an API type, a manner and a part of
 * the response. Fetch answers with a pointer or null and Send with a bool, and both go through
 * Run, which owns the API object until the handler has seen it. Login and DownloadCraftData call
 * Run directly because they need more of the finished object. Login also keeps state: it stores
 * the account's identifiers and marks the login as answered.
 */
#include "userstage/service/craft_connect_manager.h"

namespace jp::co::vesko::physics::craft {

using namespace webapi;

// The parameters are taken by value because a coroutine keeps such copies in its own frame while
// it is suspended; references to Run's locals would dangle once Run has returned. The outcome is
// not looked at here, since `then` leads to a handler that does so.
Routine CraftConnectManager::RunThen(std::shared_ptr<WebApiCall> call, Manner manner,
                                     Action<> then) {
  co_await WebApiCallManager::ExecWebApi(call, manner);
  then();
}

// The request has the type of the API's own Request member, which lets callers write it as a
// braced list such as {craft_id}.
template <class Api, class Handler>
void CraftConnectManager::Run(decltype(Api::Request) request, Manner manner, Handler handle) {
  const auto api = std::make_shared<Api>();
  api->Request = std::move(request);
  // The lambda shares ownership of the API object, so the response is still there when the handler
  // reads it.
  StartRoutine(RunThen(api, manner, [api, handle] { handle(*api); }));
}

// The member pointer chooses which part of the response is passed on. With
// &ListResponse::CraftSummaryDataList, a success gives the address of that vector inside the API
// object and a failure gives null. An empty vector is still a success, so callers have to tell the
// two apart.
template <class Api, class Payload, class Response>
void CraftConnectManager::Fetch(decltype(Api::Request) request, Manner manner,
                                Payload Response::*payload, Action<const Payload*> callback) {
  // Captures by copy, because Fetch has returned by the time a suspended call is answered.
  Run<Api>(std::move(request), manner,
           [=](const Api& api) { callback(api.Succeeded() ? &(api.Response.*payload) : nullptr); });
}

template <class Api>
void CraftConnectManager::Send(decltype(Api::Request) request, Done callback, Manner manner) {
  Run<Api>(std::move(request), manner, [=](const Api& api) { callback(api.Succeeded()); });
}

void CraftConnectManager::Login(Done callback) {
  using Preference = ZindoCraftWebApiPreference;
  if (_isLogined) return callback(true);
  // Once answered, even with a failure: whoever meets one leaves the mode, which releases this.
  const auto finish = [this, callback](const auto& api) {
    // The lambda is generic because the two calls below finish with different API types. The
    // requires test compiles SetUUID only for a response that has a UUID member.
    if (api.Succeeded()) {
      Preference::SetUserIdAsInteger(api.Response.UserID);
      if constexpr (requires { api.Response.UUID; }) Preference::SetUUID(api.Response.UUID);
      Preference::SetDisplayId(api.Response.DisplayID);
    }
    // Set before the callback, so that code run from it already finds IsLogined true.
    _isLogined = true;
    callback(api.Succeeded());
  };
  if (const auto uuid = Preference::UUID()) {
    Run<ZindoCraftWebApiAuthUserAccount>({uuid}, Manner::ShowAndAskToRetry, finish);
  } else {
    Run<ZindoCraftWebApiRegisterUserAccount>({}, Manner::ShowAndAskToRetry, finish);
  }
}

void CraftConnectManager::GetPickup(ListRequest page, Rows callback) {
  // The five list reads take the same member of the same response type; they differ in the API
  // type and, for the search, in the request.
  Fetch<ZindoCraftWebApiGetFeaturing>(page, Manner::AskToRetry, &ListResponse::CraftSummaryDataList,
                                      callback);
}

void CraftConnectManager::GetNewArrival(ListRequest page, Rows callback) {
  Fetch<ZindoCraftWebApiGetNewArrival>(page, Manner::AskToRetry,
                                       &ListResponse::CraftSummaryDataList, callback);
}

void CraftConnectManager::GetRanking(ListRequest page, Rows callback) {
  Fetch<ZindoCraftWebApiGetRanking>(page, Manner::AskToRetry, &ListResponse::CraftSummaryDataList,
                                    callback);
}

void CraftConnectManager::GetFollowList(ListRequest page, Rows callback) {
  Fetch<ZindoCraftWebApiUserFollowTimeline>(page, Manner::AskToRetry,
                                            &ListResponse::CraftSummaryDataList, callback);
}

void CraftConnectManager::GetSearch(SearchRequest search, Rows callback) {
  Fetch<ZindoCraftWebApiGetSearch>(std::move(search), Manner::AskToRetry,
                                   &ListResponse::CraftSummaryDataList, callback);
}

void CraftConnectManager::DownloadCraftData(int craft_id,
                                            Action<const PartsStorageManager*, int> callback) {
  // Uses Run because Fetch would drop the status code. The code is passed on success as well as on
  // failure.
  Run<ZindoCraftWebApiDownloadCraftData>({craft_id}, Manner::AskToRetry, [=](const auto& api) {
    callback(api.Succeeded() ? &api.Response.CraftData : nullptr, api.GetLastErrorCode());
  });
}

void CraftConnectManager::GetDetail(std::vector<int> craft_ids,
                                    Action<const std::vector<CraftDetailData>*> callback) {
  // The IDs travel as one batch and the answer is a vector, so a caller has to check it for
  // emptiness even when it is not null.
  Fetch<ZindoCraftWebApiGetCraftDetailData>({std::move(craft_ids)}, Manner::AskToRetry,
                                            &DetailResponse::CraftDetailDataList, callback);
}

void CraftConnectManager::GetThumbnail(int craft_id, Action<const ThumbnailData*> callback) {
  // Both thumbnail calls use the Silent manner; the null passed to the callback is the caller's
  // sign of a failure.
  Fetch<ZindoCraftWebApiGetThumbnail>({craft_id}, Manner::Silent, &ThumbnailResponse::Thumbnail,
                                      callback);
}

void CraftConnectManager::GetThumbnailLarge(int craft_id, Action<const ThumbnailData*> callback) {
  Fetch<ZindoCraftWebApiGetThumbnailLarge>({craft_id}, Manner::Silent,
                                           &ThumbnailResponse::Thumbnail, callback);
}

void CraftConnectManager::GetCategoryTag(Action<const std::vector<CategoryTagData>*> callback) {
  Fetch<ZindoCraftWebApiGetCategoryTag>({}, Manner::ShowAndAskToRetry,
                                        &CategoryTagResponse::TagDataList, callback);
}

void CraftConnectManager::SendPlayData(int craft_id, PlayData play, Done callback) {
  // Names its manner because Send would otherwise take ShowAndAskToRetry, as the other sends do.
  Send<ZindoCraftWebApiSendPlayData>({craft_id, play}, callback, Manner::AskToRetry);
}

void CraftConnectManager::SendReview(int craft_id, int star, Done callback) {
  Send<ZindoCraftWebApiSendReview>({craft_id, star}, callback);
}

void CraftConnectManager::SendReport(int craft_id, Done callback) {
  Send<ZindoCraftWebApiSendReport>({craft_id}, callback);
}

void CraftConnectManager::SendThumbsup(int craft_id, Done callback) {
  Send<ZindoCraftWebApiSendThumbsup>({craft_id}, callback);
}

void CraftConnectManager::GetMyList(Action<const ServiceMylist*> callback) {
  Fetch<ZindoCraftWebApiGetMylist>({}, Manner::ShowAndAskToRetry,
                                   &MylistResponse::CraftMylistDataList, callback);
}

void CraftConnectManager::RegisterMylist(int craft_id, Done callback) {
  Send<ZindoCraftWebApiRegisterMylist>({craft_id}, callback);
}

void CraftConnectManager::DeleteMylist(std::vector<int> craft_ids, Done callback) {
  Send<ZindoCraftWebApiDeleteMylist>({std::move(craft_ids)}, callback);
}

void CraftConnectManager::UserFollowRegister(int target_user_id, Done callback) {
  Send<ZindoCraftWebApiUserFollowRegister>({target_user_id}, callback);
}

void CraftConnectManager::UserFollowDelete(int target_user_id, Done callback) {
  Send<ZindoCraftWebApiUserFollowDelete>({target_user_id}, callback);
}

}  // namespace jp::co::vesko::physics::craft
