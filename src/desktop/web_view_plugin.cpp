/*
 * Shows web pages in an overlay for a script that drives it through exposed functions. A "load"
 * call starts a routine that downloads the page, builds a WebPage and posts the progress to the
 * receiver that "init" names. Meanwhile Update feeds the page the current size and turns wheel and
 * pointer into scrolling or link clicks, and Paint draws what is there. The page pointer and the
 * failure flag together tell loading, failed and shown apart.
 */
#include "desktop/web_view_plugin.h"

#include "bridges/krandel_web_view.h"
#include "desktop/overlay.h"
#include "desktop/web_page.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/ui/graphic.h"

namespace {

// 2 << 20 is 2,097,152 bytes, that is 2 MiB.
constexpr std::size_t MAX_PAGE_BYTES = 2 << 20;
constexpr float WHEEL_STEP = 60;  // pixels
constexpr float CLICK_SLOP = 8;   // a press that travels further is a drag
constexpr float SCROLL_BAR_WIDTH = 6;
constexpr float CORNER_RADIUS = 10;

class PageView : public DesktopOverlay {
 public:
  void Load(const std::string& url) {
    SetEnabled(true);
    m_Page.reset();
    m_Failed = false;
    m_Scroll = 0;
    m_Press.reset();
    // The old routine is stopped before the new one starts, or its late answer could replace the
    // new page.
    m_Loading.Stop();
    m_Loading = StartRoutine(Fetch(url));
  }

  void Paint(Painter& painter) const override {
    if (!m_Page) {
      const std::string status = m_Failed ? InPlayerLanguage("The page could not be loaded.",
                                                             "ページを読み込めませんでした。")
                                          : InPlayerLanguage("Loading…", "読み込み中…");
      PaintCentred(painter, TextLayout(status, {.size = 24}), Area().Center(),
                   PaletteColor("muted"));
      return;
    }
    PaintRounded(painter, Area(), CORNER_RADIUS, PaletteColor("text"));
    m_Page->Paint(painter, Area(), m_Scroll);
    if (MaxScroll() > 0) PaintScrollBar(painter);
  }

  std::string receiver;
  Vec2 position;  // of the top-left corner, from the screen's
  Vec2 size;

 private:
  struct Press {
    Vec2 start;
    float start_scroll = 0;
    bool is_drag = false;
  };

  Rect Area() const { return FromTopLeft(position, size); }
  // Needs a page. A page shorter than the view gives 0, so it stays at the top.
  float MaxScroll() const { return std::max(m_Page->Height() - size.y, 0.0f); }

  // Takes the address by value, because the coroutine runs on after Load's reference may have
  // gone.
  Routine Fetch(std::string url) {
    Plugins::PostMessage(receiver, "OnLoadStart", url);
    const HttpRequest request({.url = url, .max_body_size = MAX_PAGE_BYTES});
    while (!request.IsDone()) co_await NextFrame();
    m_Failed = !request.Error().empty();
    if (m_Failed) {
      Plugins::PostMessage(receiver, "OnLoadFailed", request.Error());
      co_return;
    }
    // The page is set before its pictures are in, so it can be read and scrolled while the routine
    // waits to report the finish.
    m_Page = std::make_unique<WebPage>(request.Body(), url, size);
    while (m_Page->IsLoading()) co_await NextFrame();
    Plugins::PostMessage(receiver, "OnLoadFinish", url);
  }

  void Update() override {
    if (!m_Page) return;
    // Comes first, so that the scroll limit and the link lookup below use the layout for the
    // current size.
    m_Page->Update(size);
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PointerDown() && Area().Contains(pointer)) m_Press = {pointer, m_Scroll};
    if (m_Press) FollowPress(pointer);
    // Clamps drags as well as the wheel. With a limit of 600, a scroll of 30 and one wheel unit up
    // give -30, which becomes 0.
    m_Scroll = std::clamp(m_Scroll - Input::Wheel().y * WHEEL_STEP, 0.0f, MaxScroll());
  }

  void FollowPress(Vec2 pointer) {
    // Once a drag, a press stays one, so coming back to the start does not count as a click.
    m_Press->is_drag |= Distance(pointer, m_Press->start) > CLICK_SLOP;
    // Screen y grows upwards: a press at y 300 with scroll 100, dragged to y 350, gives scroll
    // 150.
    if (m_Press->is_drag) m_Scroll = m_Press->start_scroll + pointer.y - m_Press->start.y;
    if (Input::PointerUp() && !m_Press->is_drag) {
      const std::string link =
          m_Page->LinkAt({pointer.x - Area().min.x, Area().max.y - pointer.y + m_Scroll});
      if (!link.empty()) Plugins::PostMessage(receiver, "OnClickURL", link);
    }
    if (Input::PointerUp() || !Input::PointerHeld()) m_Press.reset();
  }

  void PaintScrollBar(Painter& painter) const {
    const Rect track = Area().Grown(-SCROLL_BAR_WIDTH);
    // The bar's share of the track is the view's share of the page, but at least 24 pixels so that
    // it stays visible on long pages.
    const float length = std::max(track.Size().y * size.y / m_Page->Height(), 4 * SCROLL_BAR_WIDTH);
    // Divides by MaxScroll, so Paint calls this just when that is above 0. At full scroll the
    // bar's lower end meets the track's.
    const float top = track.max.y - (track.Size().y - length) * m_Scroll / MaxScroll();
    PaintRounded(painter, {{track.max.x - SCROLL_BAR_WIDTH, top - length}, {track.max.x, top}},
                 SCROLL_BAR_WIDTH / 2, PaletteColor("muted"));
  }

  std::unique_ptr<WebPage> m_Page;
  RoutineHandle m_Loading;
  bool m_Failed = false;
  float m_Scroll = 0;  // pixels of the page above the view
  std::optional<Press> m_Press;
};

class WebViewObject : public Plugin {
 public:
  WebViewObject() {
    m_View->SetEnabled(false);
    ExposeFunction<std::string>("init",
                                [this](const std::string& name) { m_View->receiver = name; });
    ExposeFunction<std::string>("load", [this](const std::string& url) { m_View->Load(url); });
    ExposeFunction<int, int>("setPosition",
                             [this](int x, int y) { m_View->position = Vec2(x, y); });
    ExposeFunction<int, int>("setSize", [this](int x, int y) { m_View->size = Vec2(x, y); });
    // Accepted and ignored, since the pages run no scripts.
    ExposeFunction<bool>("setJavaScriptEnabled", [](bool) {});
    // When the world ends, the view may go before its owner hides it.
    ExposeFunction<bool>("setVisibility", [this](bool visible) {
      if (m_View) m_View->SetEnabled(visible);
    });
  }

  ~WebViewObject() override {
    if (m_View) m_View->Object().Destroy();
  }

 private:
  Ref<PageView> m_View = DesktopOverlay::Create<PageView>("WebPage", DesktopOverlay::WEB_VIEW);
};

class WebViewClass : public Plugin {
 public:
  std::shared_ptr<Plugin> Construct() override { return std::make_shared<WebViewObject>(); }
};

}  // namespace

void InstallWebViewPlugin() {
  Plugins::Install(KrandelWebView::PLUGIN_CLASS, std::make_shared<WebViewClass>());
}
