/*
 * Tests the popup that shows a web page, using a local server that provides the page and its
 * picture. Opening blocks input until the page is ready, and closing hides the page first and ends
 * after an animation. What is shown is read from a captured pixel in the middle of the view, and
 * links that were followed are read from m_Opened.
 */
#include "collab/collabo_popup_window.h"
#include "engine/graphics/capture.h"
#include "engine/input/input.h"
#include "support/desktop_fixture.h"
#include "support/fault_server.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 MIDDLE{568, 320};
const Color RED = Color::FromBytes(255, 0, 0);

// Three bands, each higher than the view: a linked picture, a link to a file, a link to the web.
constexpr char PAGE[] = R"(<style>a { display: block; height: 600px }</style>
  <a href="more.html"><img src="red.png" width="700" height="500"></a>
  <a href="file:///etc/passwd">File</a>
  <a href="https://example.com/last">最後のリンク</a>
  <img src="file:///etc/passwd"><img src="/broken.png">)";

class WebPopupTest : public DesktopTest {
 protected:
  bool ShowsRed() const { return CaptureScreen().At(568, 320) == Pixel::From(RED); }

  void OpenPage() {
    m_Popup->OpenURL(m_Server.Url() + "/news/today.html");
    EXPECT_TRUE(m_Input->IsInvalidMode());
    // The frame test comes first, so the costly screen capture runs on one frame in 20.
    ASSERT_TRUE(StepUntil([&] { return Time::Frame() % 20 == 0 && ShowsRed(); }));
  }

  void Click() {
    Driver::TapAt(MIDDLE);
    Step(2);
  }

  // Built before the server and destroyed after it, because the server's handler reads it.
  const std::string m_RedPng = Picture(4, 4, RED).EncodePng();
  FaultServer m_Server{[this](const ServedRequest& request) {
    // Other paths get the page itself, so /broken.png receives HTML where a picture is expected
    // and must not upset the page.
    return ServedReply{.body = request.path == "/news/red.png" ? m_RedPng : PAGE};
  }};
  Ref<CollaboPopupWindow> m_Popup =
      Spawn(R"({"template": "templates/ui/collabo_popup_window.json"})")
          ->GetComponent<CollaboPopupWindow>();
};

TEST_F(WebPopupTest, APageShowsItsPicturesScrollsAndOpensOnlyWebLinks) {
  OpenPage();
  Click();
  // The relative link is resolved against /news/today.html and opened outside; the popup keeps
  // showing its own page.
  EXPECT_THAT(m_Opened, ElementsAre(m_Server.Url() + "/news/more.html"));
  EXPECT_TRUE(ShowsRed());
  m_Opened.clear();

  // Two drags of 300 add up to 600, the height of one band, which brings the file link to the
  // middle.
  for (int drag = 0; drag < 2; ++drag) Driver::Drag({568, 100}, {568, 400});
  EXPECT_FALSE(ShowsRed());
  Click();
  EXPECT_THAT(m_Opened, IsEmpty());

  // Scrolls on to the web link in the last band.
  Input::Scroll({0, -100});
  Step();
  Click();
  EXPECT_THAT(m_Opened, ElementsAre("https://example.com/last"));
}

TEST_F(WebPopupTest, ClosingHidesThePageAtOnceAndEndsAfterTheAnimation) {
  // The second round shows that a closed popup can be opened again.
  for (int page = 0; page < 2; ++page) {
    OpenPage();
    // Input is free again, but on a layer other than the normal one, so the game behind the popup
    // does not react.
    EXPECT_FALSE(m_Input->IsInvalidMode());
    EXPECT_NE(m_Input->m_NowLayer, InputManagerScript::NORMAL_LAYER);

    Driver::Tap("PopupCloseButton");
    EXPECT_FALSE(ShowsRed());
    EXPECT_FALSE(m_Popup->IsEnd());
    ASSERT_TRUE(StepUntil([&] { return m_Popup->IsEnd(); }, 60));
    EXPECT_FALSE(m_Input->IsInvalidMode());
    EXPECT_EQ(m_Input->m_NowLayer, InputManagerScript::NORMAL_LAYER);
  }
}

TEST_F(WebPopupTest, APopupWhosePageNeverComesCanBeClosed) {
  // The server holds back its answer, so closing has to work while input is still blocked for
  // loading.
  m_Server.Inject("/", Fault::Stall);
  m_Popup->OpenURL(m_Server.Url());
  Driver::Tap("PopupCloseButton");
  EXPECT_TRUE(StepUntil([&] { return m_Popup->IsEnd(); }, 60));
}

TEST_F(WebPopupTest, APopupDestroyedWhileItOpensLeavesTheInputFree) {
  m_Popup->OpenURL(m_Server.Url());
  // The popup dies holding both the input block and its own layer. Unless both are given back, the
  // game could not be used any more.
  m_Popup->Object().Destroy();
  Step(3);
  EXPECT_FALSE(m_Input->IsInvalidMode());
  EXPECT_EQ(m_Input->m_NowLayer, InputManagerScript::NORMAL_LAYER);
  EXPECT_FALSE(FindByName("WebPage"));
}

}  // namespace
