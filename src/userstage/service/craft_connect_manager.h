// The one door from the user-stage screens to the service. Every method returns at once and calls
// back exactly once, after any dialog: with the payload, or with null or false on a failure. A
// payload lasts only as long as the callback. Give callbacks an owner, since scenes change
// meanwhile.
#pragma once

#include "userstage/service/lazy_manager.h"
#include "userstage/service/web_api_call_manager.h"
#include "userstage/service/web_api_operations.h"

namespace jp::co::vesko::physics::craft {

class CraftConnectManager : public LazyManager<CraftConnectManager> {
 public:
  static constexpr char NAME[] = "CraftConnectManager";

  using Done = Action<bool>;
  using Rows = Action<const std::vector<CraftSummaryData>*>;
  using ServiceMylist = std::vector<webapi::MylistResponse::CraftMylistData>;

  // Once a login has been answered, whatever the answer.
  bool IsLogined() const { return _isLogined; }
  // Registers first when the device has no account. Answers true at once after any earlier answer.
  void Login(Done callback);

  void GetPickup(webapi::ListRequest page, Rows callback);
  void GetNewArrival(webapi::ListRequest page, Rows callback);
  void GetRanking(webapi::ListRequest page, Rows callback);
  void GetFollowList(webapi::ListRequest page, Rows callback);
  void GetSearch(webapi::SearchRequest search, Rows callback);

  // Also passes the status code, which tells a withdrawn stage from a bad connection.
  void DownloadCraftData(int craft_id, Action<const PartsStorageManager*, int> callback);
  void GetDetail(std::vector<int> craft_ids, Action<const std::vector<CraftDetailData>*> callback);
  void GetThumbnail(int craft_id, Action<const ThumbnailData*> callback);
  void GetThumbnailLarge(int craft_id, Action<const ThumbnailData*> callback);
  void GetCategoryTag(Action<const std::vector<CategoryTagData>*> callback);

  void SendPlayData(int craft_id, PlayData play, Done callback);
  void SendReview(int craft_id, int star, Done callback);
  void SendReport(int craft_id, Done callback);
  void SendThumbsup(int craft_id, Done callback);

  void GetMyList(Action<const ServiceMylist*> callback);
  void RegisterMylist(int craft_id, Done callback);
  void DeleteMylist(std::vector<int> craft_ids, Done callback);
  void UserFollowRegister(int target_user_id, Done callback);
  void UserFollowDelete(int target_user_id, Done callback);

 private:
  using Manner = WebApiCallManager::Manner;

  static Routine RunThen(std::shared_ptr<webapi::WebApiCall> call, Manner manner, Action<> then);

  // `handle` gets the finished operation.
  template <class Api, class Handler>
  void Run(decltype(Api::Request) request, Manner manner, Handler handle);
  template <class Api, class Payload, class Response>
  void Fetch(decltype(Api::Request) request, Manner manner, Payload Response::*payload,
             Action<const Payload*> callback);
  template <class Api>
  void Send(decltype(Api::Request) request, Done callback,
            Manner manner = Manner::ShowAndAskToRetry);

  bool _isLogined = false;
};

}  // namespace jp::co::vesko::physics::craft
