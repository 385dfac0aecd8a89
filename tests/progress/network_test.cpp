// The game's client against the real local game server, through a proxy that can misbehave.
#include <fmt/format.h>

#include "app/installed_services.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/ui/rect.h"
#include "framework/connection_failed_dialog_script.h"
#include "framework/debug.h"
#include "framework/input_manager_script.h"
#include "framework/settings.h"
#include "framework/system_language_manager.h"
#include "progress/hooks.h"
#include "progress/network_manager_script.h"
#include "progress/save_data.h"
#include "progress/stored_forms.h"
#include "progress/system_assets.h"
#include "progress_fixture.h"
#include "support/damage.h"
#include "support/proxied_services.h"

namespace {

using GameData::State;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A well-formed reply that must still count as a failure; the test of bad replies lists it beside
// broken connections.
const ServedReply MAINTENANCE = {.body = R"({"isMaintenance":1})"};

// What a transfer callback was given.
struct Outcome {
  // Joins both values so that one comparison checks them and a failure prints them together.
  // Success is "200 0"; a request that the player gave up has no code and gives " -1".
  std::string Summary() const { return fmt::format("{} {}", code, status); }

  std::string code;
  int status = 0;
  // The transfer code after Publish, the session key after Start. The other calls do not fill it.
  std::string secret;
  std::string json;
  std::string digest;
};

// Holds a client and a server with a proxy in between. The server keeps its data in m_ServerData,
// apart from the player's folder, so either side can be renewed without the other: StartServices
// restarts the server, SwitchDevice the game.
class Network : public ProgressTest {
 protected:
  Network() {
    StartServices();
    Connect();
  }

  void StartServices() {
    LocalServicesOptions options = InstalledServices(m_ServerData.Path());
    options.clock = [] { return 1'700'000'000; };  // the game's, which is not for other threads
    // A running set of services is destroyed before the next is built over the same folder, so a
    // second call is a restart that keeps the stored data. The settings are applied again
    // afterwards to point at the new proxy.
    m_Proxy.emplace(options);
    UseServices();
  }

  void UseServices() { Settings::Current().Apply(m_Proxy->ProxiedSettings(), "services"); }

  void Connect() {
    UseServices();
    Instantiate(Assets::Load<Template>(SystemAssets::TEMPLATE_PATH));
    Spawn(R"({"InputManagerScript": {"eventSystem": "Events"},
              "children": [{"name": "Events", "EventSystem": {}}]})");
    Spawn(R"({"NetworkManagerScript": {}})");
    // A new NetworkManagerScript starts out blocking the player. Releasing that here lets the
    // tests read IsBlocked() as the effect of their own requests.
    EXPECT_TRUE(IsBlocked());
    Client().HideConnectAll();
  }

  void SwitchDevice(const TempFolder& data) {
    // Flush comes first, while the old game is still loaded. With the folder already in use this
    // amounts to a restart, which is how the tests check what was really stored.
    GameData::Flush();
    LaunchAndLoad(data);
    Connect();
  }

  static NetworkManagerScript& Client() { return *NetworkManagerScript::Instance(); }
  static bool IsBlocked() {
    return Client().IsConnecting() || InputManagerScript::Instance()->IsInvalidMode();
  }
  static int DialogCount() {
    return static_cast<int>(FindComponents<ConnectionFailedDialogScript>().size());
  }

  Action<> Count() {
    return [this] { ++m_Callbacks; };
  }
  void AwaitCallbacks(int count = 1) {
    EXPECT_TRUE(StepUntil([&] { return m_Callbacks >= count; }));
    // The wait ends at the expected number or above, but only the exact number passes, so a
    // callback fired twice fails. The counter returns to 0 for the next wait, which a late extra
    // call would upset.
    EXPECT_EQ(std::exchange(m_Callbacks, 0), count);
  }

  // Lets the requests reach the proxy, then runs out their time without waiting for it.
  std::vector<ServedRequest> TimeOut(std::size_t count = 1) {
    std::vector<ServedRequest> requests;
    // Each call of TakeRequests empties the proxy's list, so the pieces are gathered until enough
    // are in. A later call then shows just the requests that were sent again.
    EXPECT_TRUE(StepUntil([&] {
      std::ranges::move(m_Proxy->TakeRequests(), std::back_inserter(requests));
      return requests.size() >= count;
    }));
    m_World->Step(NetworkManagerScript::TIME_OUT + 1);
    return requests;
  }

  void Tap(std::string_view name) {
    // The object must be in the scene, since the result is dereferenced. Press and release fall in
    // different steps, so that the game sees the input both down and up.
    Input::Press(0, ScreenRectOf(*FindByName(name))->Center());
    m_World->Step();
    Input::Release(0);
    m_World->Step(2);
  }

  void CreateUser() {
    // The reply gives the player a UserID, which then serves as the nonce of signed requests.
    Client().GetUserInfo(Count());
    AwaitCallbacks();
  }

  NetworkManagerScript::OnTransfer Record() {
    return [this](const std::string& code, int status) {
      // Replaces the whole Outcome, so that no secret, json or digest of an earlier call lingers.
      m_Outcome = {code, status};
      ++m_Callbacks;
    };
  }
  Outcome AwaitOutcome() {
    AwaitCallbacks();
    // Returns a copy, so a test can keep several outcomes while the next call overwrites
    // m_Outcome.
    return m_Outcome;
  }
  Outcome Publish() {
    Client().SavedataTransferIdPublish([&](auto& code, int status, auto& pass) {
      m_Outcome = {code, status, pass};
      ++m_Callbacks;
    });
    return AwaitOutcome();
  }
  Outcome Acknowledge(const std::string& pass) {
    Client().SavedataTransferReceivedCode(pass, Record());
    return AwaitOutcome();
  }
  Outcome Cancel(const std::string& pass) {
    Client().SavedataTransferCancel(pass, Record());
    return AwaitOutcome();
  }
  Outcome Start(const std::string& pass) {
    Client().SavedataTransferStart(
        pass, [&](auto& code, auto& json, auto& digest, int status, auto& session_key) {
          // The callback gets the session key last, but Outcome holds it third, so the order here
          // is not that of the parameters.
          m_Outcome = {code, status, session_key, json, digest};
          ++m_Callbacks;
        });
    return AwaitOutcome();
  }
  Outcome Finish(const std::string& pass, const std::string& session_key) {
    Client().SavedataTransferEnd(pass, session_key, Record());
    return AwaitOutcome();
  }
  std::string IssueCode() {
    // Issuing a code takes two requests, publish and acknowledge. A transfer step that succeeds
    // can leave the player blocked, as Start does, so the view is hidden before the test goes on.
    const std::string pass = Publish().secret;
    EXPECT_EQ(Acknowledge(pass).Summary(), "200 0");
    Client().HideConnectAll();
    return pass;
  }

  // Declared before m_Proxy and therefore destroyed after it: the server is gone before its folder
  // is.
  TempFolder m_ServerData;
  TempFolder m_OtherData;
  std::optional<ProxiedServices> m_Proxy;
  int m_Callbacks = 0;
  Outcome m_Outcome;
};

TEST_F(Network, TheBootRequestIsSignedExactlyAndSetsTheSwitches) {
  Client().GetContextData("google", "1.2.3", Count());
  AwaitCallbacks();
  // However soon the local server answers, at least 0.4 seconds of game time must have passed by
  // the callback.
  EXPECT_GE(Time::Now(), 0.4);
  EXPECT_TRUE(State().ShowCraftPlayFlag);
  EXPECT_FALSE(State().ReviewPopupFlag || State().ShowMirrativFlag || State().IsReviewMode ||
               State().IsUpdateAnnouce);
  EXPECT_EQ(State().AssetBundleBaseURL, m_Proxy->Address() + "/content");

  const Settings& settings = Settings::Current();
  // The signed text is the method, the address and the parameters, percent-encoded and joined by
  // &. The parameters stand in alphabetical order, unlike in the header below, where timestamp
  // comes first. The port is whatever follows the last colon of the address.
  const std::string text = fmt::format(
      "POST&http%3A%2F%2F127.0.0.1%3A{}%2Fzindosrv%2Fboot&"
      "nonce%3DInitUser%26product_key%3D{}%26timestamp%3D1700000000",
      m_Proxy->Url().substr(m_Proxy->Url().rfind(':') + 1), settings.product_key);
  const ServedRequest request = m_Proxy->TakeRequests().at(0);
  // No user exists yet, so the nonce is the fixed word InitUser. Once there is one it is the
  // UserID, as the test of the clear counts checks.
  EXPECT_EQ(request.Header("authorization"),
            fmt::format("timestamp=1700000000,product_key={},hash={},nonce=InitUser",
                        settings.product_key, ToHex(HmacSha1(settings.signing_key, text))));
  EXPECT_EQ(request.Header("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(request.body,
            R"({"user_id":"","platform":"google","version_name":"1.2.3","fb_id":""})");
}

TEST_F(Network, TheHeaderCheckIsASignedGet) {
  Client().CheckAuthHeader();
  EXPECT_TRUE(StepUntil([] { return !IsBlocked(); }));
  const ServedRequest request = m_Proxy->TakeRequests().at(0);
  EXPECT_EQ(request.method + " " + request.path, "GET /zindosrv/authcheck");
  // CheckAuthHeader has no callback to tell the result, so the captured request is sent once more
  // to see the server's status.
  EXPECT_EQ(FaultServer::ProxyTo(m_Proxy->Address())(request).status, 200);
}

TEST_F(Network, ClearCountsAreOfDistinctUsersAndOutliveTheServer) {
  const auto report = [&](int stage) {
    // A report runs in the background: it blocks nothing, and the small indicator shows that it is
    // under way. Waiting for that to vanish ends one report before the next begins.
    Client().PostCleared(stage, 2);
    EXPECT_FALSE(IsBlocked());
    EXPECT_TRUE(StepUntil([] { return !FindByName("IndicatorSmall(Clone)"); }));
  };
  CreateUser();
  // The first user reports stage 3 twice and counts once. The second adds one to stage 3 and one
  // to stage 4, so stages 2, 3 and 4 end at 0, 2 and 1.
  report(3);
  report(3);
  SwitchDevice(m_OtherData);
  CreateUser();
  report(3);
  report(4);

  StartServices();
  // StageSummary is indexed by stage number, hence subspan(2, 3) for stages 2 to 4. The far larger
  // 99999 must not disturb the others.
  Client().GetStageSummary({2, 3, 4, 99999}, Count());
  AwaitCallbacks();
  EXPECT_THAT(std::span(State().StageSummary).subspan(2, 3), ElementsAre(0, 2, 1));
  EXPECT_THAT(m_Proxy->TakeRequests().at(0).Header("authorization"),
              testing::EndsWith("nonce=" + State().UserID));
}

TEST_F(Network, EventsAndInformationComeFromTheNoticesInThePlayersLanguage) {
  m_ServerData.Write("notices/files/logo.png", "logo");
  // Event 9 is complete, with its links listed against their index order and its icon behind the
  // {files} placeholder. Event 10 has nothing but an id and must still come through.
  m_ServerData.Write("notices/notices.json", R"({"format": 1,
    "information": [{"url": "{files}/news.html", "priority": 2}],
    "events": [{"event_id": 9, "stagelabel_id": 27, "name": {"en": "Spring", "ja": "春"},
                "event_status": 2, "start_unlock_num": 6, "serial_menu_index": 5,
                "link_stage_list": [{"index": 2, "stage_id": 30}, {"index": 0, "stage_id": 31}],
                "info": {"icon_url": "{files}/logo.png"}}, {"event_id": 10}]})");
  StartServices();
  SystemLanguageManager::SetDeviceLocale("ja");

  std::vector<EventInfo> events;
  bool registered_under_the_view = true;
  ProgressHooks::Current().register_event = [&](const EventInfo& info) {
    events.push_back(info);
    // Stays true only if the player is blocked at every registration, that is, if the events are
    // in before the screens can be used.
    registered_under_the_view &= IsBlocked();
  };
  Json information, event_page, quiz;
  const auto parse_into = [&](Json& target) {
    return [&](const std::string& text) {
      target = Json::Parse(text);
      ++m_Callbacks;
    };
  };
  Client().GetEventInfo(Count());
  AwaitCallbacks(1);
  Client().GetEventStageInfo({1, 2}, 9, parse_into(event_page));
  Client().GetSkelbaneCollaboInfo(parse_into(quiz));
  Client().GetInfomationList([&](const Json& list) {
    information = list;
    ++m_Callbacks;
  });
  AwaitCallbacks(3);

  EXPECT_FALSE(IsBlocked());
  EXPECT_TRUE(registered_under_the_view);
  ASSERT_EQ(events.size(), 2u);
  const EventInfo& event = events[0];
  EXPECT_EQ(std::tie(event.Id, event.StageLabelId, event.Name, event.EventStatus,
                     event.StartUnlockNum, event.SerialMenuIndex),
            std::make_tuple(9, 27, "春", 2, 6, 5));
  // Sorted by index and not by position: index 0 is stage 31 and index 2 is stage 30.
  EXPECT_EQ(event.LinkStageLabelId, (std::vector{31, 30}));
  EXPECT_FALSE(events[1].LinkStageLabelId);
  EXPECT_EQ(information[0]["url"].AsString(), m_Proxy->Address() + "/notices/news.html");
  EXPECT_TRUE(quiz["event_data"]["app_induction"]["title"].IsString());

  // Another server may leave the links out.
  m_Proxy->Inject("/eventlist", ServedReply{.body = R"({"event_list": [{"event_id": 11,
      "stagelabel_id": 0, "start_unlock_num": 0, "event_status": 0, "serial_menu_index": 0}]})"});
  Client().GetEventInfo(Count());
  AwaitCallbacks();
  EXPECT_EQ(events.back().Id, 11);

  // Fetching the icon shows that the placeholder became an address under which the file is really
  // served.
  const HttpRequest logo({.url = event_page["icon_url"].AsString()});
  ASSERT_TRUE(StepUntil([&] { return logo.IsDone(); }));
  EXPECT_EQ(logo.Body(), "logo");
}

TEST_F(Network, ProgressMovesToAnotherDataFolderByACodeThatWorksOnce) {
  std::string log;
  // The sink refers to a local variable, so it has to be taken away again before the test ends.
  SetLogSink([&](LogLevel, std::string_view line) { log += line; });
  CreateUser();
  // Several kinds of progress go in, so that the comparison of documents at the end covers more
  // than the clears.
  ClearFirst(0, 6);
  Clear(1, 2, 4);
  GameData::HintWatch(21);
  GameData::SaveHeroThrowDistance("7", 33);
  const std::string document = SaveData::ToJson(false);
  const std::string pass = IssueCode();

  // The code must survive a restart of the server between the two devices.
  StartServices();
  SwitchDevice(m_OtherData);
  const Outcome started = Start(pass);
  ASSERT_EQ(started.Summary(), "200 0");
  // A successful start keeps the player locked out, since progress is about to be replaced.
  EXPECT_TRUE(IsBlocked());
  EXPECT_EQ(SaveData::TransferSaveData(started.json, started.digest),
            SaveData::TransferResultStatus::STATUS_SUCCESS);
  // A wrong session key is refused without spending the code: the right key still works below.
  EXPECT_EQ(Finish(pass, "guess").Summary(), "400 340");
  // A client that gets no reply cannot tell whether the finish was carried out, so sending it
  // again with the same key has to succeed.
  m_Proxy->Inject("/finish", Fault::DropReply, 1);
  EXPECT_NE(Finish(pass, started.secret).code, "200");
  EXPECT_EQ(Finish(pass, started.secret).Summary(), "200 0");

  // Launches again from the folder, so the comparison is with what was stored and not with what
  // was in memory.
  SwitchDevice(m_OtherData);
  EXPECT_EQ(SaveData::ToJson(false), document);
  EXPECT_EQ(Start(pass).Summary(), "400 553");
  EXPECT_EQ(Cancel(pass).Summary(), "400 553");

  SetLogSink({});
  // Searches the raw bytes of the database as well as the log: neither the code nor the session
  // key may stand there in readable form.
  const std::string database = ReadFile(m_ServerData.Path() / "game_server.db");
  for (const std::string& secret : {pass, started.secret}) {
    EXPECT_THAT(log + database, Not(HasSubstr(secret)));
  }
}

TEST_F(Network, ACodeServesOneSessionAndIsEitherWithdrawnOrUsed) {
  const std::string pass = Publish().secret;
  std::vector<std::string> sessions;
  // The second form is the same code typed loosely: small letters, a space after the fifth
  // character and white space at both ends.
  for (const std::string& typed : {pass, " " + ToLower(pass).insert(5, " ") + "\n"}) {
    const Outcome started = Start(typed);
    EXPECT_EQ(started.Summary(), "200 0") << typed;
    sessions.push_back(started.secret);
  }
  EXPECT_NE(sessions[0], sessions[1]);
  // The second Start replaced the first session, so the older key can no longer finish.
  EXPECT_EQ(Finish(pass, sessions[0]).Summary(), "400 340");
  EXPECT_EQ(Cancel(pass).Summary(), "200 0");
  // Withdrawing a code twice is no error, so a client may repeat the request after a lost reply.
  // From here on the code is answered like an unknown one, with 320.
  EXPECT_EQ(Cancel(pass).Summary(), "200 0");
  EXPECT_EQ(Finish(pass, sessions[1]).Summary(), "400 320");
  EXPECT_EQ(Start(pass).Summary(), "400 320");
  EXPECT_EQ(Acknowledge(pass).Summary(), "400 320");
  EXPECT_EQ(Start("' OR 1=1 --").Summary(), "400 320");

  const std::string used = Publish().secret;
  const std::string session = Start(used).secret;
  EXPECT_EQ(Finish(used, session).Summary(), "200 0");
  // A used code is told apart from a withdrawn one: cancelling it gives 553, while repeating the
  // finish with the same session still succeeds.
  EXPECT_EQ(Cancel(used).Summary(), "400 553");
  EXPECT_EQ(Finish(used, session).Summary(), "200 0");

  Settings::Current().takeover_key = "wrong";
  EXPECT_EQ(Publish().Summary(), "400 310");
  // With both keys wrong the signature decides: the request ends in 401 without a transfer status,
  // where the takeover key alone gave 310.
  Settings::Current().signing_key = "wrong";
  EXPECT_EQ(Publish().Summary(), "401 -1");
}

TEST_F(Network, ABadReplyEndsInOneCallbackChangesNothingAndALaterTrySucceeds) {
  ClearFirst(0, 2);
  const std::string pass = IssueCode();
  const std::string before = Everything();

  const std::variant<Fault, ServedReply> faults[] = {
      Fault::Drop,        Fault::CutBody, Fault::ShortBody,
      Fault::ServerError, MAINTENANCE,    ServedReply{.body = "[]"},
  };
  for (const auto& fault : faults) {
    // The distance from the start of the array is the index of the case, printed if a check fails.
    SCOPED_TRACE(&fault - faults);
    std::visit([&](const auto& kind) { m_Proxy->Inject("/", kind); }, fault);
    Client().GetContextData("google", "1", Count());
    Client().GetUserInfo(Count());
    Client().GetEventInfo(Count());
    // Counts the call only if it came without data. A callback with data would leave the total
    // below 5 and fail the wait.
    Client().GetInfomationList([&](const Json& list) { m_Callbacks += list.IsNull(); });
    Client().GetSkelbaneCollaboInfo([&](const std::string& text) { m_Callbacks += text.empty(); });
    AwaitCallbacks(5);
    // A braced list is evaluated from left to right, so each of the three requests has ended
    // before the next begins.
    for (const Outcome& outcome : {Publish(), Acknowledge(pass), Start(pass)}) {
      EXPECT_NE(outcome.code, "200");
      EXPECT_EQ(outcome.status, -1);
    }
    EXPECT_NE(Finish(pass, "key").code, "200");
    EXPECT_FALSE(IsBlocked());
    // A good boot reply sets this flag, so false shows that nothing of the bad one was applied.
    EXPECT_FALSE(State().ShowCraftPlayFlag);
    EXPECT_EQ(Everything(), before);
    m_Proxy->ClearFaults();
  }

  // A boot reply that lacks most of its fields is ignored as a whole, even the flag it does carry.
  // The complete one that follows takes effect, with null allowed for the base address.
  m_Proxy->Inject("/boot", ServedReply{.body = R"({"review_flag":1})"}, 1);
  Client().GetContextData("google", "1", Count());
  AwaitCallbacks();
  EXPECT_FALSE(State().IsReviewMode);
  m_Proxy->Inject("/boot", ServedReply{.body = R"({"review_flag":1,"show_icon_ad_flag":1,
                                          "announce_update_flag":0,"stage_composition_path":"c/",
                                          "assetbundle_base_url":null,"fb_related":1,
                                          "show_craft_play_flag":0,"review_popup_flag":1,
                                          "show_mirrativ_flag":0})"},
                  1);
  Client().GetContextData("google", "1", Count());
  AwaitCallbacks();
  EXPECT_TRUE(State().IsReviewMode && State().ShowIconAdFlag && State().FbRelated &&
              State().ReviewPopupFlag);
  EXPECT_EQ(State().StageCompositionPath, "c/");
  EXPECT_EQ(State().AssetBundleBaseURL, "");
  GameData::State().IsReviewMode = false;
  // The status in the body reaches the callback, and the refusal does not spend the code, as the
  // next Start shows.
  m_Proxy->Inject("/start", ServedReply{.body = R"({"status_code":330})"}, 1);
  EXPECT_EQ(Start(pass).Summary(), "400 330");
  EXPECT_EQ(Start(pass).Summary(), "200 0");
}

// About 200 cuts and 100 seeded mutations of a start reply, each applied as the screens apply one.
TEST_F(Network, ADamagedStartReplyIsAppliedWholeOrNotAtAll) {
  CreateUser();
  ClearFirst(0, 6);
  GameData::SaveHeroThrowDistance("7", 33);
  const std::string pass = IssueCode();
  SwitchDevice(m_OtherData);
  // This device gets progress of its own, so that a reply applied in part would show up as a
  // change.
  ClearFirst(2, 3);
  const Outcome genuine = Start(pass);
  ASSERT_EQ(genuine.Summary(), "200 0");
  Client().HideConnectAll();
  // Compares the progress alone, parsed and written anew, so that damage elsewhere in the reply
  // does not count as a difference.
  const auto document_of = [](const std::string& reply) {
    return WriteExactJson(Json::Parse(reply)["takeover_data"]);
  };

  std::string state = Everything();
  const std::vector<std::string> copies = DamagedCopies(genuine.json, 100);
  const std::size_t cuts = genuine.json.size();
  // The cuts come first in the list, as many as the reply has bytes, and then the mutations. The
  // stride thins out the cuts: for 5000 bytes it is 5000 / 200 + 1 = 26, which visits 193 of them.
  // Past the cuts it is 1.
  for (std::size_t i = 0; i < copies.size(); i += i < cuts ? cuts / 200 + 1 : 1) {
    SCOPED_TRACE(fmt::format("copy {}", i));
    // The digest stays that of the genuine reply, whatever was done to the body.
    const HttpHeaders headers = {{"MD5", genuine.digest}};
    m_Proxy->Inject("/start", ServedReply{.body = copies[i], .headers = headers}, 1);
    const Outcome started = Start(pass);
    Client().HideConnectAll();
    ASSERT_FALSE(IsBlocked());
    const bool accepted = (started.code == "200" || started.code == "202") &&
                          SaveData::TransferSaveData(started.json, started.digest) ==
                              SaveData::TransferResultStatus::STATUS_SUCCESS;
    if (accepted) {
      ASSERT_EQ(document_of(copies[i]), document_of(genuine.json));
      // An accepted copy brings in the genuine progress, which becomes the state that later
      // refusals must leave alone.
      state = Everything();
    } else {
      ASSERT_EQ(Everything(), state);
    }
  }

  // The code is still good after all those attempts, because none of them reached Finish.
  const Outcome started = Start(pass);
  ASSERT_EQ(started.Summary(), "200 0");
  EXPECT_EQ(SaveData::TransferSaveData(started.json, started.digest),
            SaveData::TransferResultStatus::STATUS_SUCCESS);
  EXPECT_EQ(Finish(pass, started.secret).Summary(), "200 0");
  EXPECT_EQ(GameData::GetHeroThrowDistance("7"), 33);
}

TEST_F(Network, StalledRequestsShareOneDialogAndRetryResendsThemAll) {
  // One ordinary request and one of a transfer hang together, since the two kinds are signed
  // differently when sent again.
  m_Proxy->Inject("/", Fault::Stall, 2);
  Client().GetEventInfo(Count());
  Client().SavedataTransferCancel("code", Record());
  const std::vector<ServedRequest> first = TimeOut(2);
  EXPECT_EQ(DialogCount(), 1);
  EXPECT_EQ(m_Callbacks, 0);

  Tap("ConnectionRetry");
  AwaitCallbacks(2);
  // The server does not know this made-up code, so 320 is its real answer to the repeated request.
  EXPECT_EQ(m_Outcome.Summary(), "400 320");
  EXPECT_FALSE(IsBlocked());
  EXPECT_EQ(InputManagerScript::Instance()->m_NowLayer, "Button");

  // Only a transfer request keeps its first signature.
  const std::vector<ServedRequest> resent = m_Proxy->TakeRequests();
  ASSERT_EQ(resent.size(), 2u);
  for (const ServedRequest& again : resent) {
    // The repeated requests may arrive in another order, so each is matched with its original by
    // path.
    const ServedRequest& original = *std::ranges::find(first, again.path, &ServedRequest::path);
    EXPECT_EQ(again.Header("authorization") == original.Header("authorization"),
              again.path.ends_with("/cancel"));
  }
}

TEST_F(Network, CancelWorksUnderAnyLockAndDoesNotFailAnotherRequestsGoodReply) {
  m_Proxy->Inject("/cancel", Fault::Stall);
  Client().SavedataTransferCancel("code", Record());
  TimeOut();
  // Locks the input three times over. The dialog's button must work even so, or the player could
  // not get past it.
  for (int i = 0; i < 3; ++i) InputManagerScript::Instance()->ChangeInvalidMode(true);
  Client().GetUserInfo(Count());
  EXPECT_FALSE(Client().IsConnecting());

  Tap("ConnectionCancel");
  // Both requests end here: the cancelled one reports failure, while the user request sent behind
  // the dialog succeeds and sets UserID.
  AwaitCallbacks(2);
  EXPECT_EQ(m_Outcome.Summary(), " -1");
  EXPECT_FALSE(State().UserID.empty());
  EXPECT_EQ(DialogCount(), 0);
}

TEST_F(Network, AStalledClearReportIsDroppedQuietly) {
  m_Proxy->Inject("/cleared", Fault::Stall);
  Client().PostCleared(0, 1);
  EXPECT_TRUE(FindByName("IndicatorSmall(Clone)"));
  // The report has no callback to wait for, so its end shows only in the indicator and in the
  // absence of a dialog.
  TimeOut();
  EXPECT_FALSE(FindByName("IndicatorSmall(Clone)"));
  EXPECT_EQ(DialogCount(), 0);
}

// A development build logs each step of a transfer; no build logs a code, a session key, a digest
// or the user-stage account.
TEST_F(Network, ATransferIsLoggedInADevelopmentBuildWithoutItsSecrets) {
  std::vector<std::string> lines;
  SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  CreateUser();
  ClearFirst(0, 3);
  GameData::HintWatch(2);
  GameData::NewStageAnimationEnd(1);
  // Two saves under one key, 33 and then 40, lead to the False and True lines and to the
  // difference "40 - 33" looked for below.
  GameData::SaveHeroThrowDistance("7", 33);
  GameData::SaveHeroThrowDistance("7", 40);
  EXPECT_EQ(GameData::GetHeroThrowDistance("8"), 0);
  // Puts a recognisable account into the saved data, so that a leak into the log can be found by
  // its text.
  ProgressHooks::Current().save_craft_account = [] {
    return Json::Object{{"uuid", "account-of-the-player"}, {"mylist", Json::Array()}};
  };
  const std::string pass = IssueCode();

  StartServices();
  SwitchDevice(m_OtherData);
  const Outcome started = Start(pass);
  ASSERT_EQ(started.Summary(), "200 0");
  EXPECT_EQ(SaveData::TransferSaveData(started.json, started.digest),
            SaveData::TransferResultStatus::STATUS_SUCCESS);
  EXPECT_EQ(Finish(pass, started.secret).Summary(), "200 0");
  SwitchDevice(m_OtherData);
  SetLogSink({});

  const auto logged = [&](std::string_view text) {
    return std::ranges::any_of(lines,
                               [&](const std::string& line) { return line.starts_with(text); });
  };
  const std::string pages = "!!! MAX : " + std::to_string(GameData::PageCount());
  for (const std::string_view text :
       std::initializer_list<std::string_view>{"SaveHeroThrowDistance False",
                                               "SaveHeroThrowDistance True",
                                               "40 - 33",
                                               "GET KEY: 8",
                                               "*** JSON : ",
                                               "*** MD5 : (withheld)",
                                               "SavedataTransferIdPublish : (withheld)",
                                               "SavedataTransferRecievedCode : ",
                                               "SavedataTransferStart : (withheld)",
                                               "Key : md5",
                                               "Value : (withheld)",
                                               "TRANSFER_MD5_DATA : (withheld)",
                                               "TRANSFER_SAVE_DATA ; ",
                                               "CHECK_JSON : ",
                                               "_checkMD5 : (withheld)",
                                               "_md5 : (withheld) (the same)",
                                               pages,
                                               "SavedataTransferEnd : ",
                                               "NEW_ANIME_FLAGS : ",
                                               "HINT_WATCH_FLAGS : "}) {
    // The expectation follows the build: with Debug enabled each text must begin some line, and
    // otherwise none may.
    EXPECT_EQ(logged(text), Debug::IsEnable()) << '"' << text << '"';
  }
  for (const std::string& secret :
       {pass, started.secret, started.digest, std::string("account-of-the-player")}) {
    // Unlike the texts above, this holds for both kinds of build, and it searches whole lines and
    // not just their beginnings.
    for (const std::string& line : lines) EXPECT_THAT(line, Not(HasSubstr(secret))) << secret;
  }
}

}  // namespace
