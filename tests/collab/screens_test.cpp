/*
 * Drives the event screens from entering a page to leaving it, with a local server in place of the
 * game server. A test announces an event, sets the server's reply, enters the page and then taps
 * through the screen. The checks look at the requests sent, the addresses opened and the layer
 * that is active afterwards. Pictures come from the same server, whose default answer is a PNG.
 */
#include "collab/collabo_fixture.h"
#include "collab/quiz_layer.h"
#include "framework/layer_manager_script.h"
#include "framework/settings.h"
#include "progress/network_manager_script.h"
#include "support/fault_server.h"

namespace {

using MainLayer = LayerManagerScript::MainLayer;
using testing::ElementsAre;

class EventScreenTest : public CollaboTest {
 protected:
  EventScreenTest() {
    Settings::Current().game_server = m_Server.Url();
    Spawn(R"({"template": "templates/progress/system_assets.json"})");
    Spawn(R"({"NetworkManagerScript": {}})");
    // Takes the connection view away before any screen is entered.
    NetworkManagerScript::Instance()->HideConnectView();
    Spawn(R"({"LayerManagerScript": {"screens": [{"layer": "COLLABO", "script": "Collabo"}]},
              "children": [{"name": "Collabo", "active": false, "CollaboLayerScript": {}}]})");
  }

  void Reply(const std::string& body) {
    // Earlier replies are dropped first, so a test can change the answer between two visits.
    m_Server.ClearFaults();
    // Applies to the game server's path; other paths, such as the one from PictureUrl, still get
    // the PNG.
    m_Server.Inject("/zindosrv/", ServedReply{.body = body});
  }
  // The quiz screen reads its content from nested objects, unlike the flat replies of the other
  // events.
  void ReplyWithQuiz(const std::string& link, const std::string& image) {
    const Json data =
        Json::Object{{"banner", Json::Object{{"link_url", link}, {"image_url", image}}},
                     {"app_induction", Json::Object{{"title", "Quiz time"},
                                                    {"description", "A thousand questions."},
                                                    {"induction", "Get it now"}}}};
    Reply(Json(Json::Object{{"event_data", data}}).Dump());
  }
  std::string PictureUrl() const { return m_Server.Url() + "/picture.png"; }

  // Returns once the server has answered.
  void Enter(int page) {
    GameData::State().PlayStageIndex = page - 1;
    LayerManagerScript::Instance()->SetNextLayer(MainLayer::COLLABO);
    Step(2);
    // Input is blocked while the request runs, so its release marks the answer. The two frames
    // before let the request start; without them the wait could end at once.
    ASSERT_TRUE(StepUntil([&] { return !m_Input->IsInvalidMode(); }));
    Step();
  }

  static MainLayer ActiveLayer() { return LayerManagerScript::Instance()->ActiveLayer(); }

  // Declared before the server, whose handler reads it: members are built in this order and
  // destroyed in reverse, so the picture outlives the server.
  const std::string m_Png = Picture(20, 10, Color::FromBytes(90, 200, 255)).EncodePng();
  FaultServer m_Server{[this](const ServedRequest&) { return ServedReply{.body = m_Png}; }};
};

TEST_F(EventScreenTest, ARunningEventShowsTheServersContentAndItsBannerOpensThePartnersPage) {
  Settings& settings = Settings::Current();
  settings.tollmark_store_url = "https://example.com/27";
  settings.fenwisp_store_url = "https://example.com/30";
  settings.partner_ad_url = "https://example.com/35";
  Reply(Json(Json::Object{{"limited", "3 days left"},
                          {"icon_url", PictureUrl()},
                          {"banner_url", PictureUrl()}})
            .Dump());

  for (const int page : {27, 30, 35}) {
    Announce(page, State::OPEN);
    Flag(page, 1, true);
    // Throws away the requests of the previous round, so that the first one below belongs to this
    // page.
    m_Server.TakeRequests();
    Enter(page);
    // Slot 0 is the one cleared question; for page 27 its id is 20 * 26 = 520.
    EXPECT_EQ(Json::Parse(m_Server.TakeRequests().at(0).body)["cleared_list"],
              Json(Json::Array{20 * (page - 1)}));

    const Ref<SceneObject> screen = Driver::Await("LOGO")->Parent();
    const Rect text = FindByName("WaitText")->GetComponent<TextRenderer>()->Bounds();
    EXPECT_NEAR(screen->PointToLocal(text.max).x, 7.75f, 0.01f);
    Driver::Await("BANNER");
    Driver::Tap("BANNER");
    Driver::Tap("CloseButton");
    Step();
    EXPECT_EQ(ActiveLayer(), MainLayer::STAGE_SELECT);
    // The reference reads as false once its object is gone, so this shows that closing destroys
    // the screen and does not just hide it.
    EXPECT_FALSE(screen);
  }
  EXPECT_THAT(m_Opened, ElementsAre("https://example.com/27", "https://example.com/30",
                                    "https://example.com/35"));
}

TEST_F(EventScreenTest, AnEventThatIsOverShowsItsEndMessage) {
  Announce(27, State::HIDE);
  Reply(R"({"end_message_format": " has ended."})");
  Enter(27);
  // The event's name is put in brackets in front of the server's text.
  EXPECT_EQ(Driver::Await("EndPopup")->FindChild("Text")->GetComponent<TextRenderer>()->GetText(),
            "「Festival」 has ended.");
  Driver::Tap("CloseButton");
  EXPECT_EQ(ActiveLayer(), MainLayer::STAGE_SELECT);
}

TEST_F(EventScreenTest, WithNothingToShowThePlayerIsBackOnTheStageSelect) {
  Announce(27, State::OPEN);
  Announce(28, State::OPEN);
  // A maintenance notice, JSON that is not an object, and text that is not JSON at all.
  for (const char* reply : {R"({"isMaintenance": true})", "[1]", "<html>"}) {
    Reply(reply);
    Enter(27);
    EXPECT_EQ(ActiveLayer(), MainLayer::STAGE_SELECT) << reply;
  }
  // Page 28 was announced but has no event class of its own, and page 29 was not announced.
  for (const int page_without_screen : {28, 29}) {
    Enter(page_without_screen);
    EXPECT_EQ(ActiveLayer(), MainLayer::STAGE_SELECT) << page_without_screen;
  }
}

TEST_F(EventScreenTest, PicturesAreFetchedFromWebAddressesOnly) {
  // A valid picture really exists at the file address, so a missing logo can only come from the
  // address being refused.
  m_Data.Write("logo.png", m_Png);
  Announce(27, State::OPEN);
  Reply(Json(Json::Object{{"icon_url", "file://" + (m_Data.Path() / "logo.png").string()},
                          {"banner_url", PictureUrl()}})
            .Dump());
  Enter(27);
  // Waiting for the banner shows that the reply was used and pictures were loading before the logo
  // is found absent.
  Driver::Await("BANNER");
  EXPECT_FALSE(FindByName("LOGO"));
}

TEST_F(EventScreenTest, TheWendrickScreenOffersItsDownloadWithoutAskingTheServer) {
  Settings::Current().wendrick_download_url = "https://example.com/get";
  Announce(31, State::OPEN);
  Enter(31);
  Driver::Tap("DownloadButton");
  Driver::Tap("CloseButton");
  EXPECT_THAT(m_Opened, ElementsAre("https://example.com/get"));
  EXPECT_THAT(m_Server.TakeRequests(), testing::IsEmpty());
  EXPECT_EQ(ActiveLayer(), MainLayer::STAGE_SELECT);
}

TEST_F(EventScreenTest, TheQuizBannerNeedsAWebLinkButNoPicture) {
  Announce(83, State::OPEN);
  // An empty link leaves the banner out. A mail link shows it, but the tap opens nothing; the web
  // link is the one address that opens.
  for (const std::string link : {"", "mailto:a@example.com", "https://example.com/quiz"}) {
    ReplyWithQuiz(link, "");
    Enter(83);
    EXPECT_EQ(Driver::Await("AppTitle")->GetComponent<UiLabel>()->GetText(), "Quiz time");
    EXPECT_EQ(!FindByName("QuizBanner"), link.empty());
    if (!link.empty()) Driver::Tap("QuizBanner");
    Driver::Tap("QuizBackButton");
    // The quiz goes back to the question select, where the other event screens return to the stage
    // select.
    EXPECT_EQ(ActiveLayer(), MainLayer::QUESTION_SELECT);
  }
  EXPECT_THAT(m_Opened, ElementsAre("https://example.com/quiz"));
}

TEST_F(EventScreenTest, TheQuizCardTurnsOnceForADoubleTapAndBackForALaterOne) {
  Announce(83, State::OPEN);
  ReplyWithQuiz("https://example.com/quiz", PictureUrl());
  Enter(83);
  Driver::Tap("OpenCardButton");
  const Ref<SceneObject> card = Driver::Await("Card");

  Driver::Tap("Card");
  // Calls the handler directly while the turn started by the tap is still running; this second
  // call must be ignored.
  FindComponent<QuizLayer>()->OnClickCardImage();
  Step(20);
  // Turned by a quarter, the card fills the 1136 by 640 screen to within 3 pixels.
  EXPECT_EQ(card->LocalAngle(), 90);
  EXPECT_LT(Distance(ScreenRectOf(*card)->Size(), Vec2(1136, 640)), 3);

  Driver::Tap("Card");
  Step(20);
  EXPECT_EQ(card->LocalAngle(), 0);
  Driver::Tap("CloseCardButton");
  EXPECT_FALSE(card->IsActive());
}

}  // namespace
