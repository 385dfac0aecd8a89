/*
 * Lays out an HTML page with litehtml and paints it into a rectangle of the screen. WebPage
 * forwards to Container, which litehtml calls back to measure text, fetch pictures and draw.
 * Pictures load in the background, and Update has to be called repeatedly to take in finished ones
 * and lay the page out again. The page is measured in whole pixels downwards from its top left,
 * while the painter counts upwards, and Surface converts between the two.
 */
#include "desktop/web_page.h"

#include <litehtml/litehtml.h>
#include <litehtml/url.h>

#include <deque>

#include "bridges/links.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text_layout.h"
#include "engine/net/http.h"

namespace {

constexpr int DEFAULT_FONT_SIZE = 22;
constexpr int MAX_FONT_SIZE = 300;
constexpr std::size_t MAX_PICTURES = 32;
// 16 MiB, for each picture and not for the page.
constexpr std::size_t MAX_PICTURE_BYTES = 16 << 20;

// What a browser assumes of a page that says nothing: dark text on light paper.
constexpr char DEFAULT_STYLE[] = R"css(
  html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, hr, pre, blockquote, center,
  article, aside, figure, footer, header, main, nav, section { display: block }
  head, link, meta, script, style, template, title { display: none }
  html { color: #141a2a }
  body { margin: 24px 32px }
  p, ul, ol, dl, pre, blockquote, figure { margin: 0.7em 0 }
  h1, h2, h3, h4, h5, h6 { font-weight: bold; margin: 0.6em 0 0.4em }
  h1 { font-size: 1.6em }
  h2 { font-size: 1.3em }
  h3 { font-size: 1.1em }
  b, strong, th { font-weight: bold }
  small { font-size: 0.8em }
  pre { white-space: pre }
  center { text-align: center }
  a[href] { color: #c2188b; text-decoration: underline }
  img { display: inline-block; max-width: 100% }
  hr { margin: 0.7em 0; border-top: 1px solid #8f9cbb }
  ul, ol, dd, blockquote { padding-left: 1.4em }
  ul { list-style-type: disc }
  ol { list-style-type: decimal }
  li { display: list-item }
  table { display: table; border-spacing: 2px }
  thead, tbody, tfoot { display: table-row-group }
  tr { display: table-row }
  td, th { display: table-cell; padding: 0.1em 0.5em }
)css";

Color ToColor(litehtml::web_color color) {
  return Color::FromBytes(color.red, color.green, color.blue, color.alpha);
}

}  // namespace

// What litehtml needs from its host. Its handles for fonts are indexes plus one.
class WebPage::Container final : public litehtml::document_container {
 public:
  Container(const std::string& html, const std::string& url, Vec2 view_size)
      : m_Base(url), m_ViewSize(view_size) {
    // The default style must be in the context before the document is created, because styles are
    // applied during creation. Creation also calls back for fonts and pictures, which works here
    // because the other members are already built.
    m_Context.load_master_stylesheet(DEFAULT_STYLE);
    m_Document = litehtml::document::createFromUTF8(html.c_str(), this, &m_Context);
    LayOut();
  }

  void Update(Vec2 view_size) {
    // Stores the new size and compares the old one with it, so a call that changes nothing costs
    // no layout.
    bool changed = std::exchange(m_ViewSize, view_size) != view_size;
    for (auto& [url, picture] : m_Pictures) {
      if (!picture.request || !picture.request->IsDone()) continue;
      // Decoding comes before the reset, since the request owns the reply's bytes. The empty
      // request then marks the picture as settled, so a reply is decoded once and a failed picture
      // is not tried again.
      picture.sprite = DecodeReply(*picture.request, url);
      picture.request.reset();
      changed = true;
    }
    if (changed) LayOut();
  }

  bool IsLoading() const {
    return std::ranges::any_of(m_Pictures,
                               [](const auto& entry) { return entry.second.request.has_value(); });
  }

  float Height() const { return m_Document->height(); }

  // Takes a point on the page, so the caller must already have added the scroll. The search climbs
  // from the innermost element, so that a click on bold text inside a link finds the link. Empty
  // means there is no link to open.
  std::string LinkAt(int x, int y) const {
    const auto root = m_Document->root();
    auto element = root ? root->get_element_by_point(x, y, x, y) : nullptr;
    for (; element; element = element->parent()) {
      const char* target = element->get_attr("href");
      if (target && element->get_tagName() == std::string_view("a")) {
        // A link to a place within the page counts as none. Others are resolved against the base
        // address.
        return target[0] == '#' ? "" : Absolute(target);
      }
    }
    return "";
  }

  void Paint(Painter& painter, const Rect& view, int scroll) {
    // Lives only for this call. Its address travels through litehtml as the drawing handle and
    // comes back in the callbacks, which must not keep it.
    Surface surface{painter, view};
    const litehtml::position visible = Client();
    // With a scroll of 100, the page's row 100 lands at the top of the view.
    m_Document->draw(reinterpret_cast<litehtml::uint_ptr>(&surface), 0, -scroll, &visible);
  }

 private:
  struct Font {
    TextStyle style;
    bool underline = false;
    float descent = 0;
    // Finished layouts by text, filled by Word, so that measuring and drawing the same word build
    // it once.
    std::map<std::string, TextLayout, std::less<>> words;
  };

  struct PagePicture {
    std::optional<HttpRequest> request;  // until it is done
    Asset<Sprite> sprite;
  };

  // The painter and target rectangle of one Paint call, with the conversion from litehtml's boxes
  // to screen rectangles.
  struct Surface {
    static Surface& Of(litehtml::uint_ptr handle) { return *reinterpret_cast<Surface*>(handle); }

    // In a view from y 100 to 500, a box with its top at 20 and a height of 30 covers y 450 to
    // 480.
    Rect Place(const litehtml::position& box) const {
      const Vec2 corner(view.min.x + box.left(), view.max.y - box.bottom());
      return {corner, corner + Vec2(box.width, box.height)};
    }
    void Fill(const litehtml::position& box, litehtml::web_color color) const {
      if (color.alpha > 0 && box.width > 0 && box.height > 0) {
        painter.FillRect(Place(box), ToColor(color));
      }
    }

    Painter& painter;
    Rect view;
  };

  // Returns null for a failed request and for data that cannot be decoded, so a bad picture does
  // not stop the page.
  static Asset<Sprite> DecodeReply(const HttpRequest& request, const std::string& url) {
    try {
      if (request.Error().empty()) return Sprite::Decode(request.Body(), url);
    } catch (const DataError& error) {
      WriteLog(LogLevel::Warning, error.what());
    }
    return nullptr;
  }

  void LayOut() {
    // Comes before render, so that the style rules for the new screen size are chosen before the
    // page is laid out with them.
    m_Document->media_changed();
    m_Document->render(Client().width);
  }

  litehtml::position Client() const {
    return {0, 0, static_cast<int>(m_ViewSize.x), static_cast<int>(m_ViewSize.y)};
  }

  std::string Absolute(const std::string& reference) const {
    return litehtml::resolve(m_Base, litehtml::url(reference)).string();
  }

  // Null while the picture is loading, if it failed, or if it was never requested. The key must be
  // built with Absolute, as load_image does, or the lookup would miss.
  Asset<Sprite> PictureAt(const std::string& source) const {
    const auto found = source.empty() ? m_Pictures.end() : m_Pictures.find(Absolute(source));
    return found == m_Pictures.end() ? nullptr : found->second.sprite;
  }

  const TextLayout& Word(litehtml::uint_ptr handle, const char* text) {
    Font& font = m_Fonts[handle - 1];
    // The first argument is the key, and the others build the layout only if the word is new. The
    // returned reference survives later insertions, since a map does not move its entries.
    return font.words.try_emplace(text, text, font.style).first->second;
  }

  // Only size, weight and underline are used. Family and italics are ignored.
  litehtml::uint_ptr create_font(const char*, int size, int weight, litehtml::font_style,
                                 unsigned decoration, litehtml::font_metrics* metrics) override {
    Font font;
    font.style.size = std::clamp(size, 1, MAX_FONT_SIZE);
    font.style.weight = weight >= 600 ? FontWeight::Bold : FontWeight::Regular;
    font.underline = decoration & litehtml::font_decoration_underline;
    const TextLayout sample("x", font.style);
    // The letter x stands on the baseline, so the height of its origin above the bottom of the
    // layout is the descent.
    font.descent = sample.Glyphs().front().position.y;
    metrics->height = std::lround(sample.Size().y);
    metrics->descent = std::lround(font.descent);
    // Taken as the remainder, so that both parts add up to the height after rounding: 26 with a
    // descent of 7 leaves 19.
    metrics->ascent = metrics->height - metrics->descent;
    metrics->x_height = std::lround(font.style.size / 2);
    // Spaces are drawn only when underlined, so that the line runs on between words.
    metrics->draw_spaces = font.underline;
    m_Fonts.push_back(std::move(font));
    return m_Fonts.size();
  }

  // The width of a space is found as a difference: if "x x" is 31 wide and "xx" is 22, it is 9.
  int text_width(const char* text, litehtml::uint_ptr font) override {
    // A layout does not count the spaces at its ends.
    if (std::string_view(text) == " ") return text_width("x x", font) - text_width("xx", font);
    return std::lround(Word(font, text).Size().x);
  }

  void draw_text(litehtml::uint_ptr handle, const char* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& box) override {
    const Surface& surface = Surface::Of(handle);
    surface.painter.DrawText(Word(font, text), surface.Place(box).min, ToColor(color));
    if (m_Fonts[font - 1].underline) {
      // With the bottom of the box at 40 and a descent of 7, the baseline is at 33 and the line is
      // drawn at 36.
      const int baseline = box.bottom() - std::lround(m_Fonts[font - 1].descent);
      surface.Fill({box.x, baseline + 3, box.width, 1}, color);
    }
  }

  void draw_list_marker(litehtml::uint_ptr handle, const litehtml::list_marker& marker) override {
    const Surface& surface = Surface::Of(handle);
    surface.painter.DrawSprite(*m_Bullet, surface.Place(marker.pos), ToColor(marker.color));
  }

  void load_image(const char* source, const char*, bool) override {
    const std::string url = Absolute(source);
    // A picture skipped here gets no entry, so it has no size and is not drawn.
    if (!Links::IsWebAddress(url) || m_Pictures.size() >= MAX_PICTURES) return;
    // A picture used several times on the page is requested once.
    const auto [entry, is_new] = m_Pictures.try_emplace(url);
    if (is_new) {
      entry->second.request.emplace(HttpOptions{.url = url, .max_body_size = MAX_PICTURE_BYTES});
    }
  }

  // Zero by zero until the picture has arrived, which is why Update has to lay out again then.
  void get_image_size(const char* source, const char*, litehtml::size& size) override {
    const Asset<Sprite> sprite = PictureAt(source);
    const Vec2 pixels = sprite ? sprite->PixelSize() : Vec2();
    size.width = static_cast<int>(pixels.x);
    size.height = static_cast<int>(pixels.y);
  }

  // An <img> comes as a background too. No background is tiled.
  void draw_background(litehtml::uint_ptr handle,
                       const litehtml::background_paint& paint) override {
    const Surface& surface = Surface::Of(handle);
    // The root's colour fills the whole view, so a page shorter than the view leaves no bare strip
    // below it.
    surface.Fill(paint.is_root ? Client() : paint.clip_box, paint.color);
    if (const Asset<Sprite> sprite = PictureAt(paint.image)) {
      const litehtml::position box(paint.position_x, paint.position_y, paint.image_size.width,
                                   paint.image_size.height);
      // The picture may be larger than the area it belongs to, so it is cut to the clip box.
      surface.painter.PushClip(surface.Place(paint.clip_box));
      surface.painter.DrawSprite(*sprite, surface.Place(box), Color::White());
      surface.painter.PopClip();
    }
  }

  // Every style of border is drawn solid and square.
  void draw_borders(litehtml::uint_ptr handle, const litehtml::borders& borders,
                    const litehtml::position& box, bool) override {
    const auto side = [&](const litehtml::border& border, const litehtml::position& strip) {
      // The styles "none" and "hidden" come first in the enumeration and draw nothing.
      if (border.style > litehtml::border_style_hidden)
        Surface::Of(handle).Fill(strip, border.color);
    };
    const auto& [left, top, right, bottom] =
        std::tie(borders.left, borders.top, borders.right, borders.bottom);
    side(left, {box.x, box.y, left.width, box.height});
    side(top, {box.x, box.y, box.width, top.width});
    // A right border 3 wide on a box from x 10 to 110 starts at 107.
    side(right, {box.right() - right.width, box.y, right.width, box.height});
    side(bottom, {box.x, box.bottom() - bottom.width, box.width, bottom.width});
  }

  void set_base_url(const char* url) override {
    // The new base may itself be relative, so it is resolved against the old one. Later links and
    // pictures then start from it.
    if (url) m_Base = litehtml::url(Absolute(url));
  }
  void get_client_rect(litehtml::position& client) const override { client = Client(); }
  void get_media_features(litehtml::media_features& media) const override {
    media = {};
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = Client().width;
    media.height = media.device_height = Client().height;
  }
  // Whole-number arithmetic rounds down: 12 points are 16 pixels, and 10 are 13.
  int pt_to_px(int points) const override { return points * 4 / 3; }
  int get_default_font_size() const override { return DEFAULT_FONT_SIZE; }
  const char* get_default_font_name() const override { return "sans-serif"; }

  // A notice needs none of these.
  void delete_font(litehtml::uint_ptr) override {}
  void set_caption(const char*) override {}
  void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}
  void transform_text(std::string&, litehtml::text_transform) override {}
  // Leaves the text empty, so external style sheets have no effect.
  void import_css(std::string&, const std::string&, std::string&) override {}
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_language(std::string&, std::string&) const override {}
  litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                        const litehtml::document::ptr&) override {
    // Null lets litehtml create its own element for the tag.
    return nullptr;
  }

  litehtml::url m_Base;
  Vec2 m_ViewSize;
  // A deque does not move its elements when one is added at the end, so references into a font
  // stay valid while others are created.
  std::deque<Font> m_Fonts;
  std::map<std::string, PagePicture> m_Pictures;  // by absolute address
  Asset<Sprite> m_Bullet = Sprite::FromShape(Shape::Circle(0.5f));
  litehtml::context m_Context;
  litehtml::document::ptr m_Document;  // last: it calls back while it is destroyed
};

WebPage::WebPage(const std::string& html, const std::string& url, Vec2 view_size)
    : m_Container(std::make_unique<Container>(html, url, view_size)) {}

// Defined here because destroying the unique_ptr needs the complete Container.
WebPage::~WebPage() = default;

void WebPage::Update(Vec2 view_size) { m_Container->Update(view_size); }

bool WebPage::IsLoading() const { return m_Container->IsLoading(); }

float WebPage::Height() const { return m_Container->Height(); }

std::string WebPage::LinkAt(Vec2 point) const {
  return m_Container->LinkAt(static_cast<int>(point.x), static_cast<int>(point.y));
}

void WebPage::Paint(Painter& painter, const Rect& view, float scroll) const {
  // Needed because Container ignores litehtml's own clipping, and lines cut by the edge of the
  // view would otherwise be drawn beyond it.
  painter.PushClip(view);
  m_Container->Paint(painter, view, static_cast<int>(scroll));
  painter.PopClip();
}
